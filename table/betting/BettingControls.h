#pragma once

#include "platform/WindowModel.h"

#include <string>

namespace vantor {

// The table window's controls of the hand flow, the betting actions, the pot and the action
// indicator, by name. Indexed members are "Name(i)": action buttons Image29(0)-Image29(5) (0 Quit
// Table, 1 Fold, 2 Check, 3 Bet/Raise, 4 Call, 5 All In); wager limit lines Label13(0)/(1); own
// action markers Image4(p), bet labels Label22(p), stack labels Label2(p), highlight frames
// Shape3(p) by display position p = 0-8; the pot label Label2(9); pot counter places
// Image10(0)-Image10(8) with the digit pictures Image9(0)-Image9(9); the table picture variants
// Picture7(0)-Picture7(9); the pre-selection pictures Picture30(0) off and Picture30(1) on; the
// own face-up cards Image3(0)/(1); the street markers Image20(0)-Image20(2).
namespace handctl {
constexpr const char* StatusLine = "Label8";
constexpr const char* Countdown = "Label11";
constexpr const char* CountdownBox = "Picture14";
constexpr const char* ClockLight = "Shape4";
constexpr const char* TurnPointer = "Image28";
constexpr const char* ElapsedBar = "ProgressBar1";
constexpr const char* TimeBankButton = "Command15";
constexpr const char* ActionButtons = "Image29";
constexpr const char* RaiseField = "Text8";
constexpr const char* BetAmount = "Text2";
constexpr const char* RaiseTotal = "Label56";
constexpr const char* CallLabel = "Label58";
constexpr const char* ActionCaption = "Label55";
constexpr const char* AmountSlider = "Slider1";
constexpr const char* Presets = "Combo2";
constexpr const char* WagerLimits = "Label13";
constexpr const char* SitOutButton = "Command10";
constexpr const char* PreFoldBox = "Picture28";
constexpr const char* PreCheckBox = "Picture29";
constexpr const char* PreSelectPictures = "Picture30";
constexpr const char* PreFoldCaption = "PreFoldCaption";
constexpr const char* PreCheckCaption = "PreCheckCaption";
constexpr const char* ActionMarkers = "Image4";
constexpr const char* ChipViewLabel = "Label48";
constexpr const char* ChipViewImage = "Image24";
constexpr const char* FaceUpCards = "Image3";
constexpr const char* StackLabels = "Label2";
constexpr const char* PotLabel = "Label2(9)";
constexpr const char* PotCounter = "Image10";
constexpr const char* DigitPictures = "Image9";
constexpr const char* BetLabels = "Label22";
constexpr const char* HighlightFrames = "Shape3";
constexpr const char* TablePicture = "Image27";
constexpr const char* TableVariants = "Picture7";
constexpr const char* StreetMarkers = "Image20";
constexpr const char* WinnersText = "WinnersText";
constexpr const char* WinnerPicture = "WinnerPicture";
constexpr const char* WinnersTitle = "WinnersTitle";
constexpr const char* ExitButton = "ExitButton";
constexpr const char* FoldLabels = "FoldLabel";
constexpr const char* MuckPile = "MuckCard";
constexpr const char* SeatFeeds = "SeatFeed";

// The action buttons by their index in the row.
enum ActionButton
{
    QuitTable = 0,
    Fold = 1,
    Check = 2,
    BetRaise = 3,
    Call = 4,
    AllIn = 5,
};

// The artwork keys the window draws these controls with.
constexpr const char* CardBack = "card/52";
inline std::string cardPictureKey(int index)
{
    return "card/" + std::to_string(index);
}
inline std::string digitPictureKey(int digit)
{
    return "digit/" + std::to_string(digit);
}
inline std::string tablePictureKey(int variant)
{
    return "table/" + std::to_string(variant);
}

inline std::string at(const char* name, int index)
{
    return WindowModel::indexed(name, index);
}

// Colours of the clock light and the countdown background (0xRRGGBB).
constexpr unsigned Black = 0x000000;
constexpr unsigned Green = 0x00FF00;
constexpr unsigned Yellow = 0xFFFF00;
constexpr unsigned DarkYellow = 0xC0C000;
constexpr unsigned Red = 0xFF0000;
constexpr unsigned DarkRed = 0xC00000;

// Sets a control's visibility when the window has it; a control the window lacks is skipped.
inline void setShown(WindowModel& form, const std::string& name, bool visible)
{
    if (form.has(name)) form[name].visible = visible;
}
inline bool isShown(const WindowModel& form, const std::string& name)
{
    return form.has(name) && form[name].visible;
}
} // namespace handctl

// Adds the hand flow's and the betting's controls that the window does not have yet, in their
// load state.
void addHandFlowControls(WindowModel& form);

} // namespace vantor
