#pragma once

#include "platform/Control.h"
#include "platform/Timer.h"

#include <map>
#include <string>
#include <vector>

namespace vantor {

// What a window reports to its logic: clicks, typing and the window's own events. The Qt
// layer writes typed text and chosen values into the model before it calls these.
class WindowEvents
{
public:
    virtual ~WindowEvents() = default;
    virtual void click(const std::string& /*control*/) {}
    virtual void doubleClick(const std::string& /*control*/) {}
    // The left mouse button went down on a control, and came up again after a press on it (the
    // release goes to the pressed control wherever the mouse is then).
    virtual void mousePress(const std::string& /*control*/) {}
    virtual void mouseRelease(const std::string& /*control*/) {}
    // A row of a list box was clicked or double-clicked; the model's value already holds it.
    virtual void itemClick(const std::string& /*control*/, int /*row*/) {}
    virtual void itemDoubleClick(const std::string& /*control*/, int /*row*/) {}
    virtual void changed(const std::string& /*control*/) {}
    virtual void keyPress(const std::string& /*control*/, int /*key*/) {}
    // A key pressed in the window that no control took (an entry box takes what it types) and
    // with neither Alt nor Ctrl held (those belong to the menus): its character code.
    virtual void windowKeyPress(int /*key*/) {}
    // A media player control reports a new play state (1 stopped: its video has ended or cannot
    // be played).
    virtual void playStateChange(const std::string& /*control*/, int /*state*/) {}
    virtual void activated() {}
    virtual void resized() {}
    // False refuses the close request.
    virtual bool closeRequested() { return true; }
};

// The state of one window: caption, place in twips, visibility, its controls by name (in the
// order they were added, which is also the drawing order) and its timers. Control names are the
// names the window's logic uses; an indexed control array member is named "Name(i)".
class WindowModel
{
public:
    WindowModel(std::string name, std::string caption, Twips place);

    const std::string& name() const { return m_name; }
    std::string caption;
    Twips place;
    bool visible = false;
    bool topmost = false;
    bool fixedSize = true;
    bool centred = true;       // placed centred over its owner (or the screen) when first shown
    std::string background;    // artwork name painted behind the controls, if any
    std::uint32_t backColor = 0xECE9D8;
    WindowEvents* events = nullptr;

    Control& add(const std::string& name, ControlKind kind, Twips place, const std::string& text = {});
    // The named control; asking for a name the window does not have is a programming error.
    Control& operator[](const std::string& name);
    const Control& operator[](const std::string& name) const;
    bool has(const std::string& name) const { return m_index.count(name) != 0; }
    const std::vector<Control>& controls() const { return m_controls; }

    void addTimer(Timer& timer) { m_timers.push_back(&timer); }
    const std::vector<Timer*>& timers() const { return m_timers; }

    // The window asks the player to look at it (a renderer lets an inactive window flash in the
    // task bar); each request counts once.
    void requestAttention() { ++m_attentionRequests; }
    unsigned long attentionRequests() const { return m_attentionRequests; }

    // Counts every change a caller announces, so a renderer knows when to look again.
    void touch() { ++m_revision; }
    unsigned long revision() const { return m_revision; }

    static std::string indexed(const std::string& name, int index);

private:
    std::string m_name;
    std::vector<Control> m_controls;
    std::map<std::string, std::size_t, std::less<>> m_index;
    std::vector<Timer*> m_timers;
    unsigned long m_revision = 0;
    unsigned long m_attentionRequests = 0;
};

} // namespace vantor
