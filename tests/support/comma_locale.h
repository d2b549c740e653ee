#pragma once
// The user's locale of a country that writes a decimal comma (de_DE.UTF-8) for the life of
// a test, as the program runs in it: the whole C locale switched. Where the system has not
// made that locale, it is compiled from the system's locale sources (the locales package)
// once into the test build and found there through LOCPATH.
#include <string>

namespace orva::test {

class ScopedCommaLocale {
public:
    ScopedCommaLocale();
    ~ScopedCommaLocale();
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // False when no such locale could be had: the test says why and skips. In CI
    // (CI=true) the test has failed by then, as a skip there would hide a test that never ran.
    bool Active() const { return m_active; }
    const std::string& Why() const { return m_why; }

private:
    void FailInCi() const;

    std::string m_previous;
    bool m_active = false;
    std::string m_why;
};

}
