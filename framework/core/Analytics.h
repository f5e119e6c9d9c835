// The analytics facade as far as the kernel reports to it; the analytics services replace the back-end.
#pragma once

#include <exception>

namespace Quenor::Ostrel {

class Analytics {
public:
    // A handled exception. Without an analytics service it is only logged under "EXEC". Never throws.
    static void LogException(std::exception_ptr exception) noexcept;
};

}  // namespace Quenor::Ostrel
