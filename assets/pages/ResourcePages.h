#pragma once

#include <QString>

// Hands back the program file's pages that held the compiled-in resource at
// `path` (and the rest of its read-only segment) once its bytes have been
// copied out; they are mapped again from the page cache if read again.
void releaseResourcePages(const QString& path);
