#include "ResourcePages.h"

#include <QResource>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// The compiled-in resources sit in the program file's read-only segment.
// Reading one maps its pages and, by the kernel's fault-around, the pages
// around them: a picture or sound read once would stay counted in the
// process's memory, beside the copy made of it, for the rest of the run.
// The whole segment is handed back after a read: it is loaded read-only and
// never written (the relocated data lies in the writable segment), so each
// page is simply mapped again from the page cache when next needed.
namespace {

struct Segment {
    std::uintptr_t from = 0, to = 0;
};

Segment readOnlySegmentOf(const void* inside)
{
    struct Search {
        std::uintptr_t address;
        Segment found;
    } search{reinterpret_cast<std::uintptr_t>(inside), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type != PT_LOAD || s->address < start || s->address >= start + ph.p_memsz)
                    continue;
                if (ph.p_flags == PF_R)
                    s->found = {start, start + ph.p_memsz};
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

} // namespace

void releaseResourcePages(const QString& path)
{
    const uchar* data = QResource(path).data();
    if (!data)
        return;
    static const Segment segment = readOnlySegmentOf(data);
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    if (at < segment.from || at >= segment.to)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (segment.from + page - 1) & ~(page - 1);
    const std::uintptr_t to = segment.to & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}
