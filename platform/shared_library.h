#pragma once
// A shared library opened at run time (dlopen), for a dependency only one rarely used
// feature needs: linked directly, the loader would map it and everything it pulls in at
// every start. Closed when the object goes, unless opened to stay loaded.
#include <string>

namespace orva {

class SharedLibrary {
public:
    enum class Unload { OnClose, Never };

    SharedLibrary() = default;
    // `name` as the dynamic loader takes it: a file name searched on the library path (the
    // run-time name, e.g. libz.so.1) or a path. A library that installs pointers to its own
    // code elsewhere (callbacks, hooks) must stay mapped: Unload::Never.
    explicit SharedLibrary(const std::string& name, Unload unload = Unload::OnClose);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    const std::string& Name() const { return m_name; }
    // The loader's text of the last failure (opening, or a symbol not found); empty without one.
    const std::string& Error() const { return m_error; }

    // The address of `symbol`, or null (Error() says why).
    void* Symbol(const char* symbol);
    // `function` set to `symbol`'s address as its own type; false (Error() says why) when missing.
    template <class Function>
    bool Find(const char* symbol, Function*& function)
    {
        function = reinterpret_cast<Function*>(Symbol(symbol));
        return function != nullptr;
    }

private:
    void Close();

    std::string m_name;
    std::string m_error;
    void* m_handle = nullptr;
};

}  // namespace orva
