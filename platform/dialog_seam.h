#pragma once
// The dialog seam: a command that opens a modal dialog hands the dialog's model to
// RunDialog and gets kDialogOk or kDialogCancel back, as the framework's IDOK and IDCANCEL.
// The program installs, per model class, a runner that shows the real window on the model
// (see shell/dialog_base.h); a command test scripts the user instead:
//
//     orva::ScriptedDialog<CSpreadSheetModel> dialog([](CSpreadSheetModel& m) {
//         m.SetCell(1, 1, "5");          // what the user types
//         return m.OnOK();               // the buttons the user presses
//     });
//     view.OnEditSeries();               // runs the command
//     EXPECT_EQ(dialog.Runs(), 1);
//
// Nothing installed: the dialog answers Cancel without changing the model.
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace orva {

enum DialogResult : int { kDialogOk = 1, kDialogCancel = 2 };

// Every model class some code runs through RunDialog, listed at start-up with whether a
// runner is installed for it now, so a dialog left without its window can be found.
struct DialogSeamEntry {
    const std::type_info* model;
    bool (*installed)();
};
const std::vector<DialogSeamEntry>& DialogSeamEntries();
bool ListDialogSeam(DialogSeamEntry entry);

template <class Model>
struct DialogSeam {
    using Runner = std::function<int(Model&)>;
    static Runner& Installed()
    {
        static Runner runner;
        return runner;
    }
    static inline const bool listed =
        ListDialogSeam({&typeid(Model), [] { return static_cast<bool>(DialogSeam<Model>::Installed()); }});
};

template <class Model>
int RunDialog(Model& model)
{
    static_cast<void>(DialogSeam<Model>::listed);
    auto& runner = DialogSeam<Model>::Installed();
    return runner ? runner(model) : kDialogCancel;
}

// Installs a runner for the model class, for good (the program at start-up).
template <class Model>
void InstallDialog(typename DialogSeam<Model>::Runner runner)
{
    DialogSeam<Model>::Installed() = std::move(runner);
}

// A test's scripted user for one model class while it lives; counts the runs and
// restores the runner that was there before.
template <class Model>
class ScriptedDialog {
public:
    explicit ScriptedDialog(std::function<int(Model&)> script)
        : m_previous(DialogSeam<Model>::Installed()), m_script(std::move(script))
    {
        DialogSeam<Model>::Installed() = [this](Model& model) {
            ++m_runs;
            return m_script ? m_script(model) : kDialogCancel;
        };
    }
    ~ScriptedDialog() { DialogSeam<Model>::Installed() = std::move(m_previous); }
    ScriptedDialog(const ScriptedDialog&) = delete;
    ScriptedDialog& operator=(const ScriptedDialog&) = delete;

    int Runs() const { return m_runs; }

private:
    typename DialogSeam<Model>::Runner m_previous;
    std::function<int(Model&)> m_script;
    int m_runs = 0;
};

}
