#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frame_source.h"

namespace awacam::health {

// Footage made by ffmpeg from a filter graph, 640 x 480 at ten frames a second (one frame
// per tick), compressed to Motion-JPEG as a camera sends it and decoded as the game
// decodes it. Frames are read from ffmpeg as the tick asks for them, so a long clip never
// sits in memory. After the last frame the source has none.
class TFootage : public TFrameSource {
public:
    TFootage(const std::string& graph, int frames);
    ~TFootage() override;
    TFootage(const TFootage&) = delete;
    TFootage& operator=(const TFootage&) = delete;

    void GetBitmap(TBitmap& bmp) override;

private:
    bool NextJpeg(std::vector<std::uint8_t>& jpeg);

    std::FILE* FPipe = nullptr;
    int FPid = 0;
};

// Scenes as filter graphs, 10 frames a second. Still: one frame of ffmpeg's test card,
// held. Photo: a real photograph, held: "Kleiber" by Lukas Baubkus (CC-BY-SA-3.0), a
// nuthatch on a tree's bark before a blurred path, as Debian's lomiri-wallpapers-20.04
// ships it, cut to its middle 4:3. Grey: mid grey. Moving: the test card as it plays (a
// counter, a sweeping gradient, a moving box). Hand: the still card with a bright block
// swept across it, as a waving hand.
extern const std::string Still;
extern const std::string Photo;
extern const std::string Grey;
extern const std::string Moving;
extern const std::string Hand;

// The scene with temporal noise of that strength (ffmpeg's noise filter), and the same
// only while t < until seconds.
std::string Noisy(const std::string& scene, int strength);
std::string NoisyUntil(const std::string& scene, int strength, double until);
// The scene with every channel scaled by factor, while t < until seconds (all the time
// when until is negative).
std::string Scaled(const std::string& scene, double factor, double until = -1);
// The scene at full brightness until t = at seconds and at half from then on.
std::string HalvedAt(const std::string& scene, double at);
// The scene darkening from t = at seconds over three frames, as a camera's exposure
// settles, and staying dark.
std::string FadedAt(const std::string& scene, double at);

} // namespace awacam::health
