#include "ResourcePages.h"

#include <QResource>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

// The compiled-in resources sit in the program file's read-only segment.
// Reading one maps its pages and, by the kernel's fault-around, the pages
// around them: a sound read once would stay counted in the process's
// memory, beside the copy made of it, for the rest of the run. So once its
// bytes are copied out, its pages and their neighbourhood are handed back:
// the segment is loaded read-only and never written (the relocated data
// lies in the writable segment), so a page is simply mapped again from the
// page cache when next needed. (The pictures drawn straight from this
// segment are among such neighbours at times; they are mapped again too.)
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
    const QResource resource(path);
    const uchar* data = resource.data();
    if (!data)
        return;
    static const Segment segment = readOnlySegmentOf(data);
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    if (at < segment.from || at >= segment.to)
        return;
    // The kernel maps up to 64 KiB around a faulting page.
    constexpr std::uintptr_t FaultAround = 64 * 1024;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = std::max(segment.from, at > FaultAround ? at - FaultAround : 0);
    const std::uintptr_t last = std::min(segment.to, at + std::uintptr_t(resource.size()) + FaultAround);
    // Whole pages of the segment only.
    const std::uintptr_t from = (std::max(first & ~(page - 1), segment.from) + page - 1) & ~(page - 1);
    const std::uintptr_t to = std::min((last + page - 1) & ~(page - 1), segment.to & ~(page - 1));
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}
