#pragma once

#include <string>
#include <vector>

namespace awacam {

// The program's arguments, split before the window system is started. QApplication takes
// its own options (-reverse, -qwindowtitle TITLE, -platform NAME...) out of what it is
// given, and would take a camera file named like one of them, or the name of the file
// after it, so our options with their values are kept from it.
class TArgumentSplit {
public:
    // argv must outlive the split, as QApplication's must.
    TArgumentSplit(int argc, char** argv);

    // For QApplication(QtArgc(), QtArgv()): the program's name and all but our options
    // with their values; Qt removes from it the options it handles.
    int& QtArgc() { return FQtArgc; }
    char** QtArgv() { return FQt.data(); }

    // The arguments as given, as bytes.
    std::vector<std::string> All() const;
    // The arguments as given, less those Qt has taken since: what our parser reads.
    std::vector<std::string> Remaining() const;

private:
    std::vector<char*> FAll;
    std::vector<bool> FOurs;
    std::vector<char*> FQt; // null-terminated, as argv is
    int FQtArgc = 0;
};

} // namespace awacam
