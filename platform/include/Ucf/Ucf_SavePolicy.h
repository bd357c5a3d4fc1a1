// What a save of a constraints file may do beyond writing the new text: replace a file that
// is read-only only when the user asked for it.
#pragma once

// Off at the start: a save refuses a file without any write permission. Process-wide; set it
// before saving, not while another thread saves.
void Ucf_SetReplaceReadOnly(bool replace);
bool Ucf_ReplacesReadOnly();
