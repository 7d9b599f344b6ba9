#include "largeblocks.h"
#include <cstdlib>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
class LargeBlockResource final : public std::pmr::memory_resource {
    static constexpr size_t kHuge = size_t(2) << 20;
    void* do_allocate(size_t bytes, size_t alignment) override
    {
        if (bytes < kHuge) return ::operator new(bytes, std::align_val_t(alignment));
        const size_t size = (bytes + kHuge - 1) / kHuge * kHuge;
        void* p = std::aligned_alloc(kHuge, size);
        if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(p, size, MADV_HUGEPAGE);
#endif
        return p;
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override
    {
        if (bytes < kHuge) ::operator delete(p, std::align_val_t(alignment));
        else std::free(p);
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
