#include "largeblocks.h"
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
class LargeBlockResource final : public std::pmr::memory_resource {
    static constexpr size_t kHuge = size_t(2) << 20;
    static constexpr size_t kPage = size_t(4) << 10;
    // Freed blocks kept for the next table of the same size, at most this much.
    static constexpr size_t kKeptBytes = size_t(256) << 20;

    struct Kept {
        void* p;
        size_t size;
    };
    std::mutex m_lock;
    std::vector<Kept> m_kept;  // oldest first
    size_t m_keptBytes = 0;

    // Whole small pages: the part of a block after its last 2 MB boundary is faulted in
    // page by page as it is written, instead of a whole huge page of which a table
    // (one grid column of 100,000 texts is 2.4 MB) would use a fraction.
    static size_t blockSize(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

    void* do_allocate(size_t bytes, size_t alignment) override
    {
        if (bytes < kHuge) return ::operator new(bytes, std::align_val_t(alignment));
        const size_t size = blockSize(bytes);
        {
            // A list read again (the same query, a grid refilled) asks for the blocks
            // of the last one: taking them back saves the kernel clearing fresh pages.
            std::lock_guard<std::mutex> hold(m_lock);
            for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
                if (it->size != size) continue;
                void* p = it->p;
                m_keptBytes -= size;
                m_kept.erase(std::next(it).base());
                return p;
            }
        }
        void* p = nullptr;
        if (posix_memalign(&p, kHuge, size) != 0 || !p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(p, size, MADV_HUGEPAGE);
#endif
        return p;
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override
    {
        if (bytes < kHuge) {
            ::operator delete(p, std::align_val_t(alignment));
            return;
        }
        const size_t size = blockSize(bytes);
        if (size > kKeptBytes) {
            std::free(p);
            return;
        }
#ifdef MADV_FREE
        // Kept, but the kernel may take the pages back when memory runs short; it then
        // hands out cleared ones again, as for a fresh block.
        madvise(p, size, MADV_FREE);
#endif
        std::vector<void*> drop;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_kept.push_back({p, size});
            m_keptBytes += size;
            while (m_keptBytes > kKeptBytes) {
                drop.push_back(m_kept.front().p);
                m_keptBytes -= m_kept.front().size;
                m_kept.erase(m_kept.begin());
            }
        }
        for (void* d : drop) std::free(d);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};
} // namespace

std::pmr::memory_resource* LargeBlocks()
{
    // Never destroyed: a table kept by a static may go after it.
    static auto* blocks = new LargeBlockResource;
    return blocks;
}
