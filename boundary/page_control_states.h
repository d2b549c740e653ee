#pragma once
// The enabled and checked states a boundary page's model decides for its controls; the page
// window applies them after every step. A control the model never named keeps the state of
// its layout.
#include <map>

namespace boundary {

class ControlStates {
public:
    void Enable(int id, bool enabled = true) { m_enabled[id] = enabled; }
    void Disable(int id) { m_enabled[id] = false; }
    void Check(int id, bool checked = true) { m_checked[id] = checked; }
    void Uncheck(int id) { m_checked[id] = false; }

    // Unnamed controls read as enabled and unchecked.
    bool IsEnabled(int id) const
    {
        auto it = m_enabled.find(id);
        return it == m_enabled.end() || it->second;
    }
    bool IsChecked(int id) const
    {
        auto it = m_checked.find(id);
        return it != m_checked.end() && it->second;
    }
    const std::map<int, bool>& Enabled() const { return m_enabled; }
    const std::map<int, bool>& Checked() const { return m_checked; }

private:
    std::map<int, bool> m_enabled;
    std::map<int, bool> m_checked;
};

}
