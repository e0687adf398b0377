// Game paths to host paths. The game writes paths with '\' or '/' and names
// files in whatever case it likes; on disk a name has one spelling. A path is
// resolved component by component: the exact spelling when it exists, else
// the entry of the folder that equals it without regard to ASCII case.
#pragma once

#include <string>
#include <string_view>

namespace tfxwin {

// '\' becomes '/', repeated separators collapse, a trailing one is dropped.
std::string NormalizePath(std::string_view gamePath);

// The host path for a game path. Components that do not exist keep their
// spelling, so the result also names a file about to be created.
std::string ResolvePath(std::string_view gamePath);

// The folder part of a host path ("." when it has none) and the last part.
std::string FolderPart(const std::string& hostPath);
std::string LeafPart(const std::string& hostPath);

// Drops what is remembered of a folder's entries; called after this process
// creates, renames or deletes something in it.
void ForgetFolder(const std::string& hostFolder);

// ASCII case-insensitive equality, as the resolver and the ini files use.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Win32 error code for an errno value.
unsigned ErrorFromErrno(int error);

}  // namespace tfxwin
