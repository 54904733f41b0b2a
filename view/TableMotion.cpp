/*
 * Adds the fold plates and the muck pile to the window model, and runs the per-tick motion pass
 * over the seat cards. For each of seats 1 to 9, move reads the seat's card state from the record
 * and turns the seat into a display position computed from the own seat. It then sets that
 * position's two card images, fold plate and two muck cards. Those controls are looked up by name,
 * so addControls must already have run. AmTableVisualMov gathers the flags from the shared table
 * state and calls the static pass.
 */
#include "view/TableMotion.h"

#include "protocol/FieldValues.h"
#include "table/TableControls.h"
#include "table/cards/Cards.h"
#include "table/showdown/Showdown.h"
#include "table/tick/TableSteps.h"
#include "view/Pictures.h"

namespace vantor {

namespace {

// The own seat's display position. Its cards are larger, and this pass never moves them or gives
// them the back.
constexpr int OwnPosition = 4;
constexpr int FoldWidth = 780, FoldHeight = 510;
constexpr int MuckWidth = 375, MuckHeight = 510;

void setVisible(WindowModel& form, const std::string& name, bool visible)
{
    form[name].visible = visible;
}

// Each position owns two muck cards, p and 9 + p, so positions 0 to 8 use all 18.
void showMuck(WindowModel& form, int position, bool visible)
{
    setVisible(form, controls::at(motionctl::MuckPile, position), visible);
    setVisible(form, controls::at(motionctl::MuckPile, 9 + position), visible);
}

// Resets only left and top of the first card, from FirstCardHomes. Its size and the second card
// are left alone.
void moveFirstCardHome(WindowModel& form, int position)
{
    Control& card = form[controls::at(controls::FirstCards, position)];
    card.place.left = motionctl::FirstCardHomes[position][0];
    card.place.top = motionctl::FirstCardHomes[position][1];
}

// Gives a card image the face of a two-character code; a text that is not a card keeps the picture.
void showFace(Control& card, std::string_view code)
{
    // The picture changes only when the lookup yields an index, so an empty or partial code keeps
    // the current face.
    if (const auto index = cardPictureIndex(code)) card.picture = pictures::card(*index);
}

} // namespace

void TableMotion::addControls(WindowModel& form)
{
    using namespace motionctl;
    for (int p = 0; p < 9; ++p) {
        const std::string name = controls::at(FoldLabels, p);
        // Names already present are skipped, so a second call adds nothing twice.
        if (form.has(name)) continue;
        // Centred over the seat's card place (both cards at the own seat).
        const bool own = p == OwnPosition;
        const int cardsWidth = own ? 2100 : 780, cardsHeight = own ? 1365 : 510;
        // At positions 5 to 7 the second card lies 390 twips left of the first, so the card place
        // starts there. For example, p = 5 gives left 3540 - 390 = 3150, and the plate sits at
        // 3150, 7170. At the own seat, p = 4, the plate sits at 7620 + (2100 - 780) / 2 = 8280 and
        // 6600 + (1365 - 510) / 2 = 7027.
        const int left = p >= 5 && p <= 7 ? FirstCardHomes[p][0] - 390 : FirstCardHomes[p][0];
        Control& label =
            form.add(name, ControlKind::Picture,
                     {left + (cardsWidth - FoldWidth) / 2,
                      FirstCardHomes[p][1] + (cardsHeight - FoldHeight) / 2, FoldWidth, FoldHeight});
        label.picture = pictures::foldPlate();
        label.visible = false;
    }
    // A loose heap: left 5760 to 6000, top 1245 to 1365, each card a little off the one before.
    for (int i = 0; i < MuckCards; ++i) {
        const std::string name = controls::at(MuckPile, i);
        if (form.has(name)) continue;
        // For example, i = 1 gives left 5760 + 5 * 30 = 5910 and top 1245 + 7 * 15 = 1350.
        const int left = 5760 + (i * 5 % 9) * 30;
        const int top = 1245 + (i * 7 % 9) * 15;
        Control& card = form.add(name, ControlKind::Picture, {left, top, MuckWidth, MuckHeight});
        card.picture = pictures::cardBack();
        card.visible = false;
    }
}

void TableMotion::AmTableVisualMov()
{
    MotionFlags flags;
    flags.HandDealt = m_context.state.HandDealt;
    flags.MotionHold = m_context.state.MotionHold;
    flags.BoardStage = m_context.state.BoardStage;
    // Without attached steps, SeatCardsHeld stays false and the pass also sets visibility.
    if (m_context.steps) flags.SeatCardsHeld = m_context.steps->showdown.sequence().SeatCardsHeld;
    move(m_context.record, m_context.form, flags);
}

void TableMotion::move(const TableRecord& record, WindowModel& form, const MotionFlags& flags)
{
    if (flags.HandDealt != 1 || flags.MotionHold != 0) return;
    const int own = record.ownSeat();
    // Seat 0 means no own seat, so no display position can be computed.
    if (own == 0) return;
    // While the showdown holds the seat cards, every visibility change for cards and fold plates
    // is skipped. Pictures and muck cards still change.
    const bool showCards = !flags.SeatCardsHeld;
    for (int seat = 1; seat <= 9; ++seat) {
        const std::string& state = record[field::seatField(field::SeatCardStates, seat)];
        const int p = displayPositionOfSeat(seat, own);
        Control& first = form[controls::at(controls::FirstCards, p)];
        Control& second = form[controls::at(controls::SecondCards, p)];
        if (state == cardState::FaceDown) {
            if (p != OwnPosition) {
                moveFirstCardHome(form, p);
                first.picture = second.picture = pictures::cardBack();
            }
            if (showCards) first.visible = second.visible = true;
            showMuck(form, p, false);
        } else if (state == cardState::Folded) {
            if (showCards) {
                first.visible = second.visible = false;
                setVisible(form, controls::at(motionctl::FoldLabels, p), true);
            }
            showMuck(form, p, true);
        } else if (state == cardState::FaceUp) {
            if (p != OwnPosition) moveFirstCardHome(form, p);
            const std::string& cards = record[field::seatField(field::SeatShownCards, seat)];
            const std::string_view codes(cards);
            if (flags.BoardStage == 4) {
                // A four-character text splits into characters 0-1 and 2-3. A two-character text
                // gives the second card an empty code, so it keeps its picture.
                showFace(first, codes.substr(0, std::min<std::size_t>(2, codes.size())));
                showFace(second, codes.size() > 2 ? codes.substr(2, 2) : std::string_view());
            }
            if (showCards) first.visible = second.visible = true;
            showMuck(form, p, false);
        }
    }
    form.touch();
}

} // namespace vantor
