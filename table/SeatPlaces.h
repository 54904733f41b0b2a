#pragma once

namespace vantor::seatctl {

// Where the seat elements of each display position p = 0 to 8 lie on the table window (twips of
// its 19410 x 10860; position 4 is this player's own seat): the name label, the stack label, the
// face frame and the dealer or blind disk. The seats' display (view/) places its controls here;
// the betting's and the showdown's highlight frames are drawn around the faces.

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

} // namespace vantor::seatctl
