// Saving when the system fails at each step of an atomic save, and when the saving process
// is killed: the old file stays whole, and the failure names the file and the reason.
#include "UcfTestSupport.h"
#include "Ucf_SaveSteps.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace {

using VorT::ReadFile;
using VorT::WriteFile;

// Counts the folder's entries, skipping "." and ".." and other dot names but counting names that
// begin with ".vorpal", so a leftover file with that prefix shows up as a second file.
int FileCount(const std::string& folder) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir))
        count += entry->d_name[0] != '.' || std::strncmp(entry->d_name, ".vorpal", 7) == 0;
    closedir(dir);
    return count;
}

// Each replacement fails with its own errno; the full disk writes a little first.
int FailMkstemp(char*) {
    // The comma sets errno and then yields -1, the failure result of the replaced call.
    return errno = EMFILE, -1;
}
ssize_t FailWrite(int, const void*, size_t) {
    return errno = EIO, -1;
}
// The first write of more than 4 bytes writes only 4, a short write; the next call fails with
// ENOSPC and resets the flag, so every save in the table sees the same pattern. For example, a
// 40-byte write stores 4 bytes, and the write of the remaining 36 fails.
ssize_t FullDisk(int fd, const void* data, size_t size) {
    static bool wrote = false;
    if (!wrote && size > 4) {
        wrote = true;
        return Ucf_SystemSaveSteps().write(fd, data, 4);
    }
    wrote = false;
    return errno = ENOSPC, -1;
}
int FailFsync(int) {
    return errno = EIO, -1;
}
int FailFchmod(int, mode_t) {
    return errno = EPERM, -1;
}
int FailClose(int fd) {
    // The descriptor really is closed before the failure is reported, so no descriptor stays open
    // between rows.
    Ucf_SystemSaveSteps().close(fd);
    return errno = EIO, -1;
}
int FailRename(const char*, const char*) {
    return errno = EXDEV, -1;
}

// Each row replaces one step of the system's save steps with a failing one. The error must name
// the file, the step and the text of the row's errno. The old file and the dirty flag must stay,
// and a later save with the real steps must succeed.
TEST(SaveFaults, EveryFailingStepKeepsTheOldFileAndSaysWhy) {
    using Steps = Ucf_SaveSteps;
    const struct {
        const char* step;
        void (*fail)(Steps&);
        int error;
    } rows[] = {
        {"creating the new file", [](Steps& s) { s.mkstemp = FailMkstemp; }, EMFILE},
        {"writing", [](Steps& s) { s.write = FailWrite; }, EIO},
        {"writing", [](Steps& s) { s.write = FullDisk; }, ENOSPC},
        {"flushing", [](Steps& s) { s.fsync = FailFsync; }, EIO},
        {"keeping the permissions", [](Steps& s) { s.fchmod = FailFchmod; }, EPERM},
        {"closing the new file", [](Steps& s) { s.close = FailClose; }, EIO},
        {"renaming the new file into place", [](Steps& s) { s.rename = FailRename; }, EXDEV},
    };
    for (const auto& row : rows) {
        const VorT::TempDir temp;
        const std::string& folder = temp.path;
        const std::string path = folder + "/top.ucf";
        const std::string original = "NET \"clk\" LOC = P80;\nNET \"rst\" TIG;\n";
        auto document = VorT::Open(path, original.c_str());
        ASSERT_TRUE(document);
        // Disabling a constraint makes the document dirty, so Save has new text to write.
        document->GetConstraints().back()->SetEnabled(false);

        Ucf_SaveSteps steps = Ucf_SystemSaveSteps();
        row.fail(steps);
        // The failing steps are installed only around this one Save and removed before the checks,
        // so the retry below runs with the system's own steps.
        Ucf_SetSaveStepsForTesting(&steps);
        std::string error;
        const bool saved = document->Save(error);
        Ucf_SetSaveStepsForTesting(nullptr);

        EXPECT_FALSE(saved) << row.step;
        EXPECT_EQ(ReadFile(path), original) << row.step;
        EXPECT_TRUE(document->IsDirty()) << row.step;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(row.step), std::string::npos) << error;
        EXPECT_NE(error.find(std::strerror(row.error)), std::string::npos) << error;
        // top.ucf alone: the new file of the failed save was removed.
        EXPECT_EQ(FileCount(folder), 1) << row.step << ": no new file is left behind";
        // The same document saves once the system works again.
        EXPECT_TRUE(document->Save(error)) << error;
        // The retry wrote the edit, a disabled statement.
        EXPECT_NE(ReadFile(path).find("#DISABLED# "), std::string::npos);
    }
}

// A child process is killed at a random moment during an atomic write; afterwards the file must
// hold either the old content or the new content in full, never a mix.
TEST(SaveFaults, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    const std::string path = folder + "/big.ucf";
    const std::string before(4 << 20, 'a');
    // The old and new contents differ in size and letter, so a partial or mixed file matches
    // neither.
    const std::string after(8 << 20, 'b');
    // A fixed seed gives the same kill delays on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 25; ++round) {
        WriteFile(path, before);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            // _exit leaves the forked copy without running the test framework's exit handlers.
            _exit(Ucf_WriteFileAtomically(path, after, error) ? 0 : 1);
        }
        usleep(std::uniform_int_distribution<int>(0, 30000)(random));
        kill(child, SIGKILL);
        // The child is reaped before the file is read, so no write can still be in flight.
        waitpid(child, nullptr, 0);
        const std::string now = ReadFile(path);
        EXPECT_TRUE(now == before || now == after)
            << "round " << round << ": " << now.size() << " bytes";
    }
}

} // namespace
