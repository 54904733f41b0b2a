/*
 * Lays out the fault window's four labels and shows, hides or updates it, calling touch() on the
 * model after each change of its state.
 */
#include "table/link/NetworkFaultWindow.h"

#include <string>

namespace vantor {

NetworkFaultWindow::NetworkFaultWindow() : m_model("Form9", Caption, Twips{0, 0, 7200, 3300})
{
    const char* lines[] = {
        "Vantor Poker Rooms - Network Alert - Your Connection ",
        "A Network Fault has been detected ERR 308 ",
        ("This monitor panel will check the server status and connect automaticly when the Server is "
         "available. Check your Internet connection for proper operation."),
        "Reconnect attempts 0",
    };
    const Twips places[] = {
        {240, 240, 6720, 300}, {240, 660, 6720, 300}, {240, 1080, 6720, 900}, {240, 2160, 6720, 300}};
    // Creates Label1 to Label4 in order. The first two are bold. Label4 is the counter line that
    // setAttempts rewrites, starting at "Reconnect attempts 0".
    for (int i = 0; i < 4; ++i) {
        Control& label =
            m_model.add("Label" + std::to_string(i + 1), ControlKind::Label, places[i], lines[i]);
        label.bold = i < 2;
    }
}

void NetworkFaultWindow::show()
{
    m_model.visible = true;
    m_model.touch();
}

void NetworkFaultWindow::hide()
{
    m_model.visible = false;
    m_model.touch();
}

void NetworkFaultWindow::setAttempts(int count)
{
    // The whole line is replaced; for example, a count of 3 gives "Reconnect attempts 3".
    m_model[CounterLabel].text = "Reconnect attempts " + std::to_string(count);
    m_model.touch();
}

} // namespace vantor
