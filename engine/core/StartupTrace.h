// The start-up's trace: named, nested spans on the steady clock from the process's first use of it
// (the session's phases, the framework's start-up steps, each service a context makes, scene loads,
// the first frames), recorded until Stop() or a fixed number of spans, so a long run keeps nothing.
// Read by the cold-start benchmark and printed by `lexora --profile-start`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class StartupTrace {
public:
    struct Span {
        std::string name;
        double begin = 0;   // seconds since the trace's origin
        double end = 0;
        int depth = 0;      // spans open around it
    };

    // Opens a span for its lifetime while the trace records; nothing otherwise. A span shorter than
    // `keepFrom` seconds with nothing inside it is dropped when it closes (for the many short ones).
    class Scope {
    public:
        explicit Scope(std::string_view name, double keepFrom = 0);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int _index;
        double _keepFrom;
    };

    static bool Recording();
    // A moment (a span of no length), such as the end of the first frame.
    static void Mark(std::string_view name);
    // Seconds since the trace's origin.
    static double Now();
    // Ends the recording; spans still open keep their begin and end where they are closed.
    static void Stop();
    // Spans in the order they began.
    static std::vector<Span> Spans();
    // One line a span: begin, length and name, indented by depth.
    static std::string Report();
    // Tests: forgets the spans and records again from now.
    static void Reset();
};

}  // namespace Engine
