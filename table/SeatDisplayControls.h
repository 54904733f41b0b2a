#pragma once

#include "platform/WindowModel.h"

#include <string>

namespace vantor {

// The seat controls of the table window, by display position p = 0 to 8 (position 4 is this
// player's own seat): name labels NameLabel(p), the silhouette in each face frame FaceFrame(p),
// the face picture over it FacePicture(p) and the dealer and blind disks BlindDisk(p); the
// stack labels are Label2(p), shared with the per-tick stack display. The four hidden disk
// pictures BlindDiskPicture(0) to BlindDiskPicture(3) hold the dealer button, the big blind, the
// small blind and the combined disk. Places are twips of the table window (19410 x 10860).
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

// Left, top of each element by display position.
constexpr int NamePlaces[9][2] = {{10755, 1545}, {12165, 3375}, {12300, 5820}, {11010, 8370}, {7335, 8280},
                                  {2505, 8370},  {1080, 5895},  {1260, 3525},  {2640, 1515}};
constexpr int StackPlaces[9][2] = {{10620, 1215}, {12000, 3090}, {12135, 5520}, {10800, 8055}, {7305, 8055},
                                   {3195, 8055},  {1755, 5595},  {1890, 3225},  {3360, 1200}};
constexpr int FacePlaces[9][2] = {{12045, 360}, {13440, 2190}, {13620, 4635}, {12270, 7185}, {5580, 7185},
                                  {1620, 7200}, {195, 4725},   {330, 2355},   {1815, 330}};
constexpr int DiskPlaces[9][2] = {{10035, 2670}, {10875, 3495}, {11070, 4455}, {10485, 5355}, {7425, 5775},
                                  {4365, 5355},  {3840, 4530},  {4035, 3450},  {4905, 2640}};

constexpr int OwnPosition = 4;
constexpr int NameWidth = 1845, OwnNameWidth = 2175, NameHeight = 300;
// The own stack label is 225 high rather than 345, so that it ends where the own name label
// begins (8280) instead of lying over its top.
constexpr int StackWidth = 1300, StackHeight = 255, OwnStackWidth = 1500, OwnStackHeight = 225;
constexpr int FaceWidth = 1440, FaceHeight = 1110;
constexpr int DiskSize = 390;

inline std::string at(const char* name, int index)
{
    return WindowModel::indexed(name, index);
}
} // namespace seatctl

// Adds the seat controls that the window does not have yet and puts the stack labels on their
// places: names empty and white, faces hidden over a shown silhouette, disks hidden.
void addSeatDisplayControls(WindowModel& form);

} // namespace vantor
