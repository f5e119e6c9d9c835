#include "engine/core/KillPoints.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

// The child passes the points the variable does not name, then dies at the named pass of the one it names.
TEST(KillPoints, TheProcessEndsAtTheNamedPassOfTheNamedPoint) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        setenv(Engine::KillPoints::Variable, "save.written#2", 1);
        Engine::KillPoints::Reach("save.started");
        Engine::KillPoints::Reach("save.written");
        const char reached = 1;
        if (write(fds[1], &reached, 1) != 1) _exit(3);
        Engine::KillPoints::Reach("save.written");
        _exit(0);   // not reached
    }
    close(fds[1]);
    char reached = 0;
    EXPECT_EQ(read(fds[0], &reached, 1), 1) << "the first pass and the other point went by";
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(KillPoints, WithoutTheVariableNothingHappens) {
    unsetenv(Engine::KillPoints::Variable);
    Engine::KillPoints::Reach("save.written");
    SUCCEED();
}

}  // namespace
