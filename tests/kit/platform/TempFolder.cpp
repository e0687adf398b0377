// Temporary folders for tests.
#include "kit/platform/TempFolder.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "win/testhooks.h"

namespace tfxkit {
namespace {

// Gives a test its own uniquely named folder under TMPDIR, or /tmp when that is unset or empty,
// and deletes the whole tree at the end. The program folder builds on this: its constructor runs
// after the base has made the path, and its destructor clears the program path before the base
// removes the folder.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    chmod(path, 0700);  // a test may have made it read-only
    return remove(path);
}

// Makes each parent but not the last part: "/tmp/a/b.txt" gives "/tmp", then "/tmp/a". The mkdir
// results are ignored because a folder that is already there also reports failure.
void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0777);
    }
}

}  // namespace

tempFolder_c::tempFolder_c() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/tfx-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // null.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = buffer.data();
}

// FTW_DEPTH visits contents before their folder, which remove needs to find empty; FTW_PHYS does
// not walk through symbolic links.
tempFolder_c::~tempFolder_c() { nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

std::string tempFolder_c::File(const std::string& relative) const { return path_ + "/" + relative; }

void tempFolder_c::Write(const std::string& relative, const std::string& bytes) const {
    std::string path = File(relative);
    MakeFolders(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string tempFolder_c::Read(const std::string& relative) const {
    std::ifstream in(File(relative), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool tempFolder_c::Exists(const std::string& relative) const {
    struct stat info = {};
    return stat(File(relative).c_str(), &info) == 0;
}

tempProgramFolder_c::tempProgramFolder_c() { tfxhooks::SetProgramPath(ProgramPath()); }

tempProgramFolder_c::~tempProgramFolder_c() { tfxhooks::SetProgramPath(""); }

}  // namespace tfxkit
