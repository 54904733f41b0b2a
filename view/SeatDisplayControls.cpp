/*
 * Builds the seat controls for the nine display positions and the four disk pictures. Each control
 * is fetched when it already exists and added otherwise, so the call can be repeated. Properties
 * set after the fetch are reapplied on every call, but a stack label gets its initial text "0"
 * only when it is created.
 */
#include "view/SeatDisplayControls.h"

#include "view/Pictures.h"

namespace vantor {

namespace {

// Dark backings under the seat texts, so that white and grey names and the stacks read on any
// part of the table picture.
constexpr unsigned NameBacking = 0x1C2430;
constexpr unsigned StackText = 0xFFD84A;
constexpr unsigned StackBacking = 0x0E2A18;

// An existing control keeps its current place; only a newly added one gets place.
Control& addOrGet(WindowModel& form, const std::string& name, ControlKind kind, Twips place)
{
    if (form.has(name)) return form[name];
    return form.add(name, kind, place);
}

} // namespace

void addSeatDisplayControls(WindowModel& form)
{
    using namespace seatctl;
    for (int p = 0; p < 9; ++p) {
        const bool own = p == OwnPosition;
        // The frame and the face share one rectangle, so the face picture covers the silhouette
        // when it is shown.
        Control& frame = addOrGet(form, at(FaceFrames, p), ControlKind::Picture,
                                  {FacePlaces[p][0], FacePlaces[p][1], FaceWidth, FaceHeight});
        frame.picture = pictures::silhouette();
        Control& face = addOrGet(form, at(Faces, p), ControlKind::Picture,
                                 {FacePlaces[p][0], FacePlaces[p][1], FaceWidth, FaceHeight});
        face.visible = false;

        if (!form.has(at(StackLabels, p))) form.add(at(StackLabels, p), ControlKind::Label, {}, "0");
        Control& stack = form[at(StackLabels, p)];
        // The stack label's place and size are reset on every call, even for an existing label;
        // the own position gets its own size and a font one point larger.
        stack.place = {StackPlaces[p][0], StackPlaces[p][1], own ? OwnStackWidth : StackWidth,
                       own ? OwnStackHeight : StackHeight};
        stack.foreColor = StackText;
        stack.backColor = StackBacking;
        stack.bold = true;
        stack.fontPoints = own ? 10 : 9;

        Control& label =
            addOrGet(form, at(NameLabels, p), ControlKind::Label,
                     {NamePlaces[p][0], NamePlaces[p][1], own ? OwnNameWidth : NameWidth, NameHeight});
        label.foreColor = NameWhite;
        label.backColor = NameBacking;
        label.bold = true;
        label.fontPoints = own ? 11 : 10;

        Control& disk = addOrGet(form, at(BlindDisks, p), ControlKind::Picture,
                                 {DiskPlaces[p][0], DiskPlaces[p][1], DiskSize, DiskSize});
        disk.visible = false;
    }
    // Four disk pictures, one per marker kind 0 to 3, sit at the form origin and stay hidden.
    for (int kind = 0; kind < 4; ++kind) {
        Control& picture =
            addOrGet(form, at(BlindDiskPictures, kind), ControlKind::Picture, {0, 0, DiskSize, DiskSize});
        picture.picture = pictures::marker(kind);
        picture.visible = false;
    }
}

} // namespace vantor
