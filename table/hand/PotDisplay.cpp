#include "table/hand/PotDisplay.h"

#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/hand/HandFlow.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/TableSteps.h"

namespace vantor {

using namespace handctl;

void PotDisplay::drawCard(const std::string& image, const std::string& code)
{
    m_context.form[image].picture = cardPicture(m_lookup.show(code));
}

void PotDisplay::AmPotBetsCards()
{
    WindowModel& form = m_context.form;
    const TransferValues& v = m_context.values;
    // During the showdown's status words the label is theirs.
    const bool payout = m_context.steps && m_context.steps->showdown.sequence().PayoutShowing;
    if (!payout) form[PotLabel].text = "$ " + v.Pot;

    // Every place is drawn: a place left of the number shows 0, so a pot that shrinks (a bet
    // nobody called comes back) never keeps a digit of the larger pot before it.
    const int length = static_cast<int>(v.Pot.size());
    for (int place = 0; place < PotPlaces; ++place) {
        const int index = place + length - PotPlaces;
        const char c = index >= 0 ? v.Pot[static_cast<std::size_t>(index)] : '0';
        const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
        form[at(PotCounter, place)].picture = form[at(DigitPictures, digit)].picture;
    }

    form[at(WagerLimits, 0)].text = "Min: " + v.MinBet;
    form[at(WagerLimits, 1)].text = v.MaxBet == "0" ? std::string("Max: No Limit") : "Max: " + v.MaxBet;

    auto part = [](const std::string& text, std::size_t from) {
        return from < text.size() ? text.substr(from, 2) : std::string();
    };
    drawCard(at(FaceUpCards, 0), part(v.HoleCards, 0));
    drawCard(at(FaceUpCards, 1), part(v.HoleCards, 2));
    for (int i = 0; i < 3; ++i)
        drawCard(controls::at(controls::BoardCards, i), part(v.Flop, static_cast<std::size_t>(2 * i)));
    drawCard(controls::at(controls::BoardCards, 3), v.Turn);
    drawCard(controls::at(controls::BoardCards, 4), v.River);
    if (m_context.steps) m_context.steps->hand.peek().showFaceUpCards();
    form.touch();
}

} // namespace vantor
