#pragma once

#include <cstdint>
#include <string>

#include "frame_image.h"

namespace awacam::test {

// The one capture node the VM's vivid module offers when it is first loaded.
inline const std::string kVividNode = "/dev/video0";

// The capture node vivid offers now: after an unplug or a reload it may have another
// number.
std::string VividNode();

// Sets one of the driver's controls, named as v4l2-ctl names them ("disconnect",
// "percentage_of_dropped_buffers"); a button takes any value. Aborts the run when the
// control cannot be set: every later check would be meaningless.
void SetVividControl(const std::string& name, std::int32_t value = 1);

// How many of this process's descriptors are open on a video node.
int NodeDescriptors();

// Unplugs the camera as a USB camera is pulled out, while it streams: the driver lets go
// of its device (unbound from it), and every call on it fails from then on.
void UnbindVivid();

// Takes the module out and loads it again, as the guest script loaded it; false when
// either fails (unloading fails while anything holds the node open).
bool ReloadVivid();

// What is wrong with picture as vivid's 75 % colour bars (eight bars of 80 columns:
// white, yellow, cyan, green, magenta, red, blue, black, with the text overlay in the top
// rows), upright and in B,G,R, mirrored left to right if asked; empty when nothing is.
// grey: the bars as one luma channel, falling from left to right.
std::string BarsMismatch(const TBitmap& picture, bool mirrored, bool grey = false);

} // namespace awacam::test
