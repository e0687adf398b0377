// A fresh folder for one test, removed with everything in it afterwards; and
// a temporary program folder, which the platform layer also reports as the
// folder of the running program.
#pragma once

#include <string>

namespace tfxkit {

class tempFolder_c {
public:
    tempFolder_c();
    ~tempFolder_c();
    tempFolder_c(const tempFolder_c&) = delete;
    tempFolder_c& operator=(const tempFolder_c&) = delete;

    // The folder, without a trailing '/'.
    const std::string& Path() const { return path_; }
    // Path() + "/" + relative.
    std::string File(const std::string& relative) const;
    // Writes a file (folders made as needed) with the given bytes.
    void Write(const std::string& relative, const std::string& bytes) const;
    // The whole contents of a file; empty when it cannot be read.
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
};

// GetModuleFileNameA(NULL) gives Path() + "/TFX" while this lives.
class tempProgramFolder_c : public tempFolder_c {
public:
    tempProgramFolder_c();
    ~tempProgramFolder_c();
    std::string ProgramPath() const { return Path() + "/TFX"; }
};

}  // namespace tfxkit
