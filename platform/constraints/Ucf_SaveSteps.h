// The system calls of an atomic save, replaceable so that tests can make each step fail.
#pragma once
#include <sys/types.h>

struct Ucf_SaveSteps {
    int (*mkstemp)(char* pattern);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// Null restores the system's calls. Not thread-safe: tests set it around one save.
void Ucf_SetSaveStepsForTesting(const Ucf_SaveSteps* steps);
const Ucf_SaveSteps& Ucf_SystemSaveSteps();
