#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// A place in twips (1/1440 inch; 15 twips are one pixel at 96 dpi): left, top, width, height.
struct Twips
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Twips&) const = default;
};

enum class ControlKind
{
    Label,
    Picture,     // a picture or picture box; `picture` names its artwork
    Button,
    TextBox,     // `text` is the content; `maxLength` 0 = unlimited; `multiLine`
    CheckBox,    // `value` 0 or 1
    ListBox,     // `items`, `value` = selected row or -1
    ComboBox,    // `items`, `text` = the edit text
    Slider,      // `value` within `minimum`..`maximum`
    ProgressBar, // `value` within `minimum`..`maximum`
    Shape,       // a filled or outlined rectangle in `backColor`/`foreColor`
    Panel,       // a frame that other controls name as their parent
    Browser,     // the platform's web browser; `text` is the address shown
    Video,       // the platform's media player; `text` is the file or address playing
    MenuItem,    // a menu entry; `parent` names its menu; a `checkable` one shows `value` 1 as a check mark
};

// The state of one window control as the window's logic sees it. The Qt layer only renders
// this state and reports clicks and typing back; nothing else decides what a control shows.
// Colours are 0xRRGGBB; an unset colour means the style's default.
struct Control
{
    std::string name;
    ControlKind kind = ControlKind::Label;
    std::string parent; // the panel holding it; empty = the window itself
    Twips place;
    std::string text;
    bool visible = true;
    bool enabled = true;
    std::string picture;
    std::optional<std::uint32_t> foreColor;
    std::optional<std::uint32_t> backColor;
    std::vector<std::string> items;
    int value = 0;
    int minimum = 0;
    int maximum = 100;
    int maxLength = 0;
    bool multiLine = false;
    bool password = false;   // a text box that shows its text masked
    int fontPoints = 0;      // 0 = the window's font
    bool bold = false;
    bool fixedPitch = false; // a fixed-pitch font, for boards with aligned columns
    bool checkable = false;  // a menu item with a check mark
    std::string toolTip;     // shown while the mouse rests on the control; empty = none
};

} // namespace vantor
