// Each fault through the driver itself: its message, nothing left open, and a later
// connection that works where the camera still exists.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vivid_fixture.h"

extern char** environ;

namespace awacam::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Flagged buffers are dropped and given back: more of them than the stream has buffers
// leave it delivering, with no word to the user.
TEST_F(TVividTest, FlaggedBuffersAreRequeued) {
    auto stream = Start();
    ASSERT_TRUE(NextFrame(*stream));
    for (int i = 0; i < 8; ++i) {
        SetVividControl("inject_v4l2_buf_flag_error");
        // The next buffer filled is flagged; two frames later it has surely been handled.
        ASSERT_TRUE(NextFrame(*stream) && NextFrame(*stream)) << "after " << i + 1;
    }
    EXPECT_EQ(TakenError(*stream), "");
}

TEST_F(TVividTest, RefusedStartsAreReported) {
    const std::pair<const char*, const char*> cases[] = {
        {"inject_vidioc_streamon_error", "VIDIOC_STREAMON"},
        {"inject_vidioc_reqbufs_error", "VIDIOC_REQBUFS"},
    };
    for (const auto& [control, call] : cases) {
        SCOPED_TRACE(control);
        SetVividControl(control);
        try {
            Start();
            ADD_FAILURE() << "started";
        } catch (const TCameraError& e) {
            EXPECT_THAT(e.what(), AllOf(HasSubstr(call), HasSubstr(kVividNode)));
        }
        EXPECT_EQ(NodeDescriptors(), 0);
        ExpectConnectsAgain();
    }
}

// A stream that stops delivering is restarted once, then reported; the restarted stream
// delivers again once the driver does.
TEST_F(TVividTest, SilentStreamIsRestartedThenReported) {
    auto stream = Start();
    ASSERT_TRUE(NextFrame(*stream));
    ASSERT_EQ(Io->StreamOns, 1);
    SetVividControl("percentage_of_dropped_buffers", 100);
    const std::string error = NextError(*stream);
    EXPECT_THAT(error, AllOf(HasSubstr("映像が届きません"), HasSubstr(kVividNode)));
    EXPECT_EQ(Io->StreamOns, 2);
    SetVividControl("percentage_of_dropped_buffers", 0);
    EXPECT_TRUE(NextFrame(*stream));
    EXPECT_EQ(TakenError(*stream), "");
}

// The driver ends the stream but the camera is still there: no word of an unplug.
TEST_F(TVividTest, FatalStreamingErrorIsReported) {
    {
        auto stream = Start();
        ASSERT_TRUE(NextFrame(*stream));
        SetVividControl("inject_fatal_streaming_error");
        const std::string error = NextError(*stream);
        EXPECT_THAT(error, AllOf(HasSubstr("エラーで止めました"), HasSubstr(kVividNode),
                                 Not(HasSubstr("取り外されました"))));
        EXPECT_EQ(TakenError(*stream), "");
    }
    ExpectConnectsAgain();
}

// vivid answers a pixel format it lacks with one of its own, at the size asked for.
TEST_F(TVividTest, FormatTheDriverSwapsIsRefused) {
    const TVideoFormat mjpeg{V4L2_PIX_FMT_MJPEG, 640, 480, 24, ""};
    try {
        Backend.Start(Camera(), mjpeg);
        ADD_FAILURE() << "started";
    } catch (const TCameraError& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr("受け付けませんでした"), HasSubstr("MJPG 640x480"),
                                    HasSubstr(kVividNode)));
    }
    ExpectConnectsAgain();
}

// A real second client streaming from the camera.
class TOtherClient {
public:
    TOtherClient() {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const char* argv[] = {"v4l2-ctl", "-d", kVividNode.c_str(), "--stream-mmap", nullptr};
        if (posix_spawnp(&FPid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TOtherClient() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    // Whether it owns the camera's buffers now: another owner's queue refuses us.
    static bool Streaming() {
        const int fd = ::open(kVividNode.c_str(), O_RDWR | O_CLOEXEC);
        v4l2_requestbuffers req{};
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        const bool busy = ::ioctl(fd, VIDIOC_REQBUFS, &req) < 0 && errno == EBUSY;
        ::close(fd);
        return busy;
    }
    bool Started() const { return FPid > 0; }

private:
    pid_t FPid = -1;
};

TEST_F(TVividTest, AnotherProgramStreamingMakesItBusy) {
    {
        TOtherClient other;
        ASSERT_TRUE(other.Started());
        ASSERT_TRUE(Within([] { return TOtherClient::Streaming(); }));
        try {
            Start();
            ADD_FAILURE() << "started";
        } catch (const TCameraError& e) {
            EXPECT_THAT(e.what(),
                        AllOf(HasSubstr("他のプログラムが使用中"), HasSubstr(kVividNode)));
        }
        EXPECT_EQ(NodeDescriptors(), 0);
    }
    ExpectConnectsAgain();
}

// For as long as it lives the process acts as an unprivileged user; the node is root's
// alone.
class TAsNobody {
public:
    TAsNobody() { FOk = setegid(65534) == 0 && seteuid(65534) == 0; }
    ~TAsNobody() {
        if (seteuid(0) != 0 || setegid(0) != 0)
            std::abort();
    }
    bool Ok() const { return FOk; }

private:
    bool FOk = false;
};

TEST_F(TVividTest, NoPermissionOnTheNode) {
    const TVideoDevice camera = Camera();
    const TVideoFormat format = Backend.ListFormats(camera).at(0);
    {
        TAsNobody nobody;
        ASSERT_TRUE(nobody.Ok());
        for (const bool listing : {true, false}) {
            SCOPED_TRACE(listing ? "listing" : "starting");
            try {
                if (listing)
                    Backend.ListDevices();
                else
                    Backend.Start(camera, format);
                ADD_FAILURE() << "no error";
            } catch (const TCameraError& e) {
                EXPECT_THAT(e.what(), AllOf(HasSubstr("video グループ"), HasSubstr(kVividNode)));
            }
        }
    }
    ExpectConnectsAgain();
}

// vivid brings an unplugged camera back once the last descriptor on it is closed, so a
// new connection works only when the stream gave everything back.
TEST_F(TVividTest, UnplugMidStreamIsReportedOnce) {
    {
        auto stream = Start();
        ASSERT_TRUE(NextFrame(*stream));
        SetVividControl("disconnect");
        const std::string error = NextError(*stream);
        EXPECT_THAT(error, AllOf(HasSubstr("取り外されました"), HasSubstr(kVividNode)));
        EXPECT_EQ(TakenError(*stream), "");
        TBitmap bmp;
        stream->GetBitmap(bmp);
        EXPECT_EQ(BarsMismatch(bmp, false), ""); // the last picture stays
    }
    ExpectConnectsAgain();
}

} // namespace
} // namespace awacam::test
