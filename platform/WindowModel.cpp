/*
 * Keeps a window's controls in a vector in the order they were added, with a name map holding each
 * control's position in that vector, so lookups by name and walks in drawing order share one
 * store.
 */
#include "platform/WindowModel.h"

#include <stdexcept>

namespace vantor {

WindowModel::WindowModel(std::string name, std::string caption, Twips place)
    : caption(std::move(caption)), place(place), m_name(std::move(name))
{
    m_controls.reserve(64);
}

Control& WindowModel::add(const std::string& name, ControlKind kind, Twips place, const std::string& text)
{
    // The duplicate check comes before any change, so a refused add leaves the window as it was.
    if (m_index.count(name)) throw std::logic_error("control added twice: " + m_name + "." + name);
    Control control;
    control.name = name;
    control.kind = kind;
    control.place = place;
    control.text = text;
    // The map stores a position, not a pointer, so it stays right when the vector grows.
    m_index.emplace(name, m_controls.size());
    m_controls.push_back(std::move(control));
    return m_controls.back();
}

Control& WindowModel::operator[](const std::string& name)
{
    const auto it = m_index.find(name);
    if (it == m_index.end()) throw std::logic_error("no control " + m_name + "." + name);
    return m_controls[it->second];
}

const Control& WindowModel::operator[](const std::string& name) const
{
    const auto it = m_index.find(name);
    if (it == m_index.end()) throw std::logic_error("no control " + m_name + "." + name);
    return m_controls[it->second];
}

std::string WindowModel::indexed(const std::string& name, int index)
{
    // indexed("Card", 3) gives "Card(3)".
    return name + "(" + std::to_string(index) + ")";
}

} // namespace vantor
