#pragma once

#include "platform/WindowModel.h"
#include "table/SeatPlaces.h"

#include <string>

namespace vantor {

// The seat controls of the table window, by display position p = 0 to 8 (position 4 is this
// player's own seat): name labels NameLabel(p), the silhouette in each face frame FaceFrame(p),
// the face picture over it FacePicture(p) and the dealer and blind disks BlindDisk(p); the
// stack labels are Label2(p), shared with the per-tick stack display. The four hidden disk
// pictures BlindDiskPicture(0) to BlindDiskPicture(3) hold the dealer button, the big blind, the
// small blind and the combined disk. Their places are in table/SeatPlaces.h.
namespace seatctl {
constexpr const char* NameLabels = "NameLabel";
constexpr const char* StackLabels = "Label2";
constexpr const char* FaceFrames = "FaceFrame";
constexpr const char* Faces = "FacePicture";
constexpr const char* BlindDisks = "BlindDisk";
constexpr const char* BlindDiskPictures = "BlindDiskPicture";

// Name label colours: white for a player, grey (128, 128, 128) for the server's "Empty".
constexpr unsigned NameWhite = 0xFFFFFF;
constexpr unsigned NameGrey = 0x808080;

inline std::string at(const char* name, int index)
{
    return WindowModel::indexed(name, index);
}
} // namespace seatctl

// Adds the seat controls that the window does not have yet and puts the stack labels on their
// places: names empty and white, faces hidden over a shown silhouette, disks hidden.
void addSeatDisplayControls(WindowModel& form);

} // namespace vantor
