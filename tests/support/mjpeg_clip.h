#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace awacam::testclip {

// Synthetic clips: a white square on a still grey background, moving right by one place a
// frame through Places places and then starting over, so a decoded picture tells which
// frame it is and the motion between frames is known.
constexpr int Places = 12;
constexpr int SquareSize = 32;
constexpr int SquareTop = 224;
constexpr std::uint8_t Background = 96;
int SquareLeft(int frame);

// One frame as a JPEG, baseline unless progressive (several scans, tables between them).
std::vector<std::uint8_t> EncodeFrame(int frame, int width = 640, int height = 480,
                                      bool progressive = false);
// Frames 0 .. count-1 back to back, as a Motion-JPEG file holds them.
std::vector<std::uint8_t> MakeClip(int count, int width = 640, int height = 480);
// The JPEG with a segment (marker FF `marker`, then its length and payload) after its SOI.
std::vector<std::uint8_t> WithSegment(std::vector<std::uint8_t> jpeg, std::uint8_t marker,
                                      const std::vector<std::uint8_t>& payload);

// Frames that split as well as any but cannot be decoded to colour: a four-channel JPEG
// (Adobe YCCK as the encoder writes it, or plain CMYK), a baseline frame relabelled as
// another process (FF C3: lossless) or another sample precision (12 bits), and one whose
// scan is all stuffed FF bytes (FF 00), no valid code.
enum class TUndecodable { Ycck, Cmyk, Lossless, TwelveBit, DamagedScan };
std::vector<std::uint8_t> UndecodableFrame(TUndecodable kind);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace awacam::testclip
