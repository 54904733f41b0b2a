/*
 * Refreshes the lobby board and the window's overview rows from the table record, and fills the
 * per-row buy-in, kind and style tables as it goes. Both row passes reuse one GameDescription
 * across rows, so a short description inherits the later parts of an earlier row.
 * addStatusBoardControls creates the ante labels, and AmAnteBlindsData writes only those value
 * labels that exist.
 */
#include "view/StatusBoards.h"

#include "table/TableControls.h"

namespace vantor {

namespace {

// The fields of the ante and blinds board, in the order of its captions.
constexpr int AnteFields[6] = {field::Ante,         field::BigBlind,       field::SmallBlind,
                               field::NextBigBlind, field::NextSmallBlind, field::BlindsChangeIn};
constexpr const char* AnteCaptionTexts[6] = {
    "Ante : ", "Lg Blind : ", "Sm Blind : ", "N Lg Blind : ", "N Sm Blind : ", "Chg Timer : "};

} // namespace

void addStatusBoardControls(WindowModel& form)
{
    for (int i = 0; i < 6; ++i) {
        // Six caption and value label pairs stack 240 twips apart from 8100, each caption left of
        // its value; all start hidden.
        Control& caption = form.add(WindowModel::indexed(boardcontrols::AnteCaptions, i), ControlKind::Label,
                                    {15600, 8100 + 240 * i, 1200, 240}, AnteCaptionTexts[i]);
        caption.visible = false;
        Control& value = form.add(WindowModel::indexed(boardcontrols::AnteValues, i), ControlKind::Label,
                                  {16800, 8100 + 240 * i, 1200, 240});
        value.visible = false;
    }
}

void StatusBoards::AmPlasmaUpdate()
{
    const TableRecord& record = m_context.record;
    // A fresh board is built on each pass, so no row text is carried over from the previous pass.
    LobbyBoard board;
    board.nickname = record[field::Nickname];
    board.idLine = boardtext::idLine(record[field::PlayerId]);
    board.clock = boardtext::clockLine(record[field::ServerClock]);
    board.balance = "$" + record[field::Balance];
    board.points = "Pts " + record[field::PrizePoints];
    GameDescription game;
    for (int r = 1; r <= field::OverviewRows; ++r) {
        game.read(record[field::rowField(field::OverviewGames, r)]);
        boardtext::readBuyInRange(game.parts[1], m_tables.TableMinBuyIn[r], m_tables.TableMaxBuyIn[r]);
        m_tables.TableKind[r] = game.kind();
        m_tables.TableStyle[r] = game.parts[4];
        if (auto text = boardtext::rowText(r, record[field::rowField(field::OverviewPlayers, r)], game))
            board.rows[r - 1] = std::move(*text);
    }
    m_board = board;
    m_context.lobby.showBoard(m_board);
}

void StatusBoards::AMPstatusUpdate()
{
    WindowModel& form = m_context.form;
    // Cycles the progress frame 1, 2, 3, 1: a starting 0 becomes 1, and 3 becomes 1.
    m_progressFrame = m_progressFrame % 3 + 1;
    if (form.has(controls::ProgressImage))
        form[controls::ProgressImage].picture = "progress/" + std::to_string(m_progressFrame);
    const TableRecord& record = m_context.record;
    GameDescription game;
    for (int r = 1; r <= field::OverviewRows; ++r) {
        game.read(record[field::rowField(field::OverviewGames, r)]);
        m_tables.TableKind[r] = game.kind();
        // Here part 2 must be a single whole number: "250" sets the minimum, while "100/500"
        // leaves it unchanged.
        if (const auto minimum = boardtext::wholeNumber(game.parts[1])) m_tables.TableMinBuyIn[r] = *minimum;
        // A row whose text does not fit its columns keeps its previous monitor text.
        if (auto text = boardtext::rowText(r, record[field::rowField(field::OverviewPlayers, r)], game))
            form[controls::at(controls::MonitorRows, r)].text = std::move(*text);
    }
    form.touch();
}

void StatusBoards::AmAnteBlindsData()
{
    WindowModel& form = m_context.form;
    for (int i = 0; i < 6; ++i) {
        const std::string name = WindowModel::indexed(boardcontrols::AnteValues, i);
        // Only existing value labels get their record field, in the caption order of AnteFields;
        // caption visibility is not changed here.
        if (form.has(name)) form[name].text = m_context.record[AnteFields[i]];
    }
    form.touch();
}

} // namespace vantor
