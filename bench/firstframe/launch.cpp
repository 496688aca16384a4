// Measures the time from process start to the first painted frame of two
// programs, run alternately, with the first-frame probe preloaded into each.
//
//   firstframe_launch PROBE PAIRS PROGRAM_A PROGRAM_B
//
// A run starts at the CLOCK_MONOTONIC time taken just before fork() and ends
// at the time the probe writes when the program's first frame has gone to the
// X server. Two runs of each program warm the caches and are not counted;
// then PAIRS pairs are run, the order within a pair swapped every other pair.
// Each run is followed by a pause in which the X server finishes with the
// departed client, which would otherwise slow the next start.
// Prints every pair, then one line
//     median A <ms> B <ms> ratio <median of the pair ratios A/B>
// and ends non-zero if any run did not paint.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int runTimeoutMs = 20000;
constexpr useconds_t settleUs = 100000;

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Milliseconds from start to first frame, or nothing when the program ended
// or hung without painting.
std::optional<double> timeOneRun(const std::string &probe, const std::string &program)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;

    const double start = monotonicSeconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDOUT_FILENO);
        setenv("LD_PRELOAD", probe.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }

    // Everything the program writes to standard error, up to its end.
    std::string output;
    pollfd readable{pipeFds[0], POLLIN, 0};
    const double deadline = monotonicSeconds() + runTimeoutMs / 1000.0;
    for (;;) {
        const int left = int((deadline - monotonicSeconds()) * 1000);
        if (left <= 0 || poll(&readable, 1, left) <= 0) {
            kill(child, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, std::size_t(got));
    }
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    // Let the X server finish with the departed client before the next one.
    usleep(settleUs);

    const std::size_t at = output.rfind("firstframe ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "%s painted no frame; it wrote:\n%s\n", program.c_str(), output.c_str());
        return std::nullopt;
    }
    unsigned width = 0, height = 0;
    double painted = 0;
    if (std::sscanf(output.c_str() + at, "firstframe %lf %ux%u", &painted, &width, &height) != 3)
        return std::nullopt;
    // A frame smaller than any window of the programs would be something else.
    if (width < 32 || height < 32) {
        std::fprintf(stderr, "%s: first image %ux%u is no window frame\n", program.c_str(), width, height);
        return std::nullopt;
    }
    return (painted - start) * 1000;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PROBE PAIRS PROGRAM_A PROGRAM_B\n", argv[0]);
        return 2;
    }
    const std::string probe = argv[1];
    const int pairs = std::atoi(argv[2]);
    const std::string programs[2] = {argv[3], argv[4]};

    for (int warm = 0; warm < 2; ++warm)
        for (const std::string &program : programs)
            if (!timeOneRun(probe, program))
                return 1;

    std::vector<double> times[2];
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double ms[2];
        for (int step = 0; step < 2; ++step) {
            const int which = pair % 2 ? 1 - step : step;
            const std::optional<double> taken = timeOneRun(probe, programs[which]);
            if (!taken)
                return 1;
            ms[which] = *taken;
        }
        times[0].push_back(ms[0]);
        times[1].push_back(ms[1]);
        ratios.push_back(ms[0] / ms[1]);
        std::printf("pair %2d  A %7.2f ms  B %7.2f ms  ratio %.3f\n", pair + 1, ms[0], ms[1], ms[0] / ms[1]);
    }
    std::printf("median A %.2f B %.2f ratio %.3f\n", median(times[0]), median(times[1]), median(ratios));
    return 0;
}
