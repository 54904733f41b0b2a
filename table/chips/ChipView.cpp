/*
 * Places the chip images on the table window and links the chip refresh to the table context.
 * addControls lays out the ten groups; AmChipViewUpdate runs the refresh with the stored chip view
 * mode; Host carries the channel push and the table-clear extras.
 */
#include "table/chips/ChipView.h"

#include "table/TableControls.h"
#include "table/showdown/ShowdownControls.h"

#include <array>

namespace vantor {

namespace {
constexpr int kChipWidth = 240;
constexpr int kChipHeight = 360;
constexpr int kChipStep = 255;
constexpr int kMuckCards = 18;

// Left and top of each group's first image, by display position 0-8 and then the pot: between
// the seat's plate and the middle of the table, clear of the seat cards and the board.
constexpr std::array<std::array<int, 2>, 10> kGroupPlaces = {{{9770, 2900},
                                                              {10600, 4000},
                                                              {10700, 6210},
                                                              {9920, 6990},
                                                              {6530, 6015},
                                                              {3900, 6600},
                                                              {2690, 5500},
                                                              {2780, 4080},
                                                              {3620, 2880},
                                                              {6780, 3030}}};
} // namespace

void ChipView::addControls(WindowModel& form)
{
    // Missing images are created first, since the layout below indexes every image by name.
    ChipStacksDrawing::addControls(form);
    for (int group = 0; group < 10; ++group) {
        // Group 9 is the pot, at base 63, and takes the last place.
        const int base = group < 9 ? ChipStacksDrawing::groupBase(group) : ChipStacksDrawing::PotBase;
        const auto& place = kGroupPlaces[static_cast<std::size_t>(group)];
        // Images step 255 across, 15 more than their width of 240: at position 0, image 7 starts
        // at x 9770 and image 8 at x 10025.
        for (int j = 0; j < ChipStacksDrawing::GroupSize; ++j)
            form[ChipStacksDrawing::chipImage(base + j)].place = {place[0] + j * kChipStep, place[1],
                                                                  kChipWidth, kChipHeight};
    }
}

void ChipView::AmChipViewUpdate()
{
    ChipStacksDrawing::AmChipViewUpdate(m_context.record, m_context.form, m_context.state.ChipViewMode,
                                        m_host);
}

void ChipView::Host::push(int channel)
{
    // Pushes, through the link, the field the caller already wrote into the record.
    m_context.link.DataPush(channel);
}

void ChipView::Host::clearTableExtras()
{
    WindowModel& form = m_context.form;
    // Hides the 18 indexed MuckCard images.
    for (int i = 0; i < kMuckCards; ++i)
        showdown::setVisible(form, WindowModel::indexed("MuckCard", i), false);
    m_context.state.MotionHold = 1;
    if (form.has(controls::CountdownPanel)) form[controls::CountdownPanel].enabled = false;
    if (m_context.state.SitOutMode != 1) showdown::setVisible(form, controls::SitOutBadge, false);
    form.touch();
}

} // namespace vantor
