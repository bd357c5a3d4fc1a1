// The constraints files a run names: that they exist, that no file is named twice, and which
// of them a file= text means.
#pragma once
#include <string>
#include <vector>

namespace Vorpal {

// False with "NAME: no such file" for the first file that does not exist: only an edit may
// start a new file.
bool CheckFilesExist(const std::vector<std::string>& files, std::string& error);
// False with a message naming both spellings when two names reach one file.
bool CheckFilesDistinct(const std::vector<std::string>& files, std::string& error);
// The index of the file that name means (any spelling of it), or -1.
int FindFile(const std::vector<std::string>& files, const std::string& name);

} // namespace Vorpal
