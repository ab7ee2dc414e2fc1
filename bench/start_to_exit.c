/* Runs two programs in turns, with standard output on /dev/null and an empty environment, and
   reports for each its wall time per run and its peak resident memory.

     start-to-exit PROGRAM FLOOR [RUNS [ROUNDS]]

   Each round runs both programs RUNS times, alternating which goes first; a run is timed from
   just before posix_spawn to the return of waitpid. The figure for a program is the median
   over rounds of its mean time per run.

   Peak memory comes from wait4's resource use of a child started by fork and exec. The kernel
   counts the memory a child held before exec as part of its peak: a child made by posix_spawn
   shares all of this process's memory until then, and a forked one holds this process's
   written pages. That is why this runner is C, linked statically and allocates nothing: its
   forked child starts with far fewer pages than either program uses.

   Most of either peak is the executable itself: the kernel maps the cached file around every
   page a run touches, so the peak follows the executable's size and the page cache's state. A
   second, traced run reads the program's own pages as it exits, for comparison. */

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

enum { kMaxRounds = 101, kMemoryRuns = 20 };

static char* emptyEnvironment[] = {NULL};

static int ExitedWithZero(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

/* Microseconds are fine enough for runs that last hundreds of them, and a clock step is
   outvoted by the median of the rounds. */
static double Now(void) {
  struct timeval now;
  gettimeofday(&now, NULL);
  return (double)now.tv_sec + (double)now.tv_usec * 1e-6;
}

/* Wall time of one run in seconds, or a negative value when it did not exit with status 0. */
static double TimeOneRun(char* path, const posix_spawn_file_actions_t* actions) {
  char* argv[] = {path, NULL};
  const double start = Now();
  pid_t child;
  if (posix_spawn(&child, path, actions, NULL, argv, emptyEnvironment) != 0) {
    return -1;
  }
  int status;
  if (waitpid(child, &status, 0) != child || !ExitedWithZero(status)) {
    return -1;
  }
  return Now() - start;
}

/* Peak resident memory of one run in kilobytes, or a negative value. */
static double PeakMemoryOfOneRun(char* path) {
  const pid_t child = fork();
  if (child == 0) {
    const int output = open("/dev/null", O_WRONLY);
    if (output < 0 || dup2(output, STDOUT_FILENO) < 0) {
      _exit(127);
    }
    char* argv[] = {path, NULL};
    execve(path, argv, emptyEnvironment);
    _exit(127);
  }
  int status;
  struct rusage usage;
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !ExitedWithZero(status)) {
    return -1;
  }
  return (double)usage.ru_maxrss;
}

static double StatusField(const char* status, const char* name) {
  const char* line = strstr(status, name);
  return line == NULL ? -1 : strtod(line + strlen(name), NULL);
}

/* Runs the program once under ptrace and reads, as it exits, the resident memory that is its
   own rather than pages of its executable: stack, heap and written data (RssAnon). Returns the
   kilobytes, or a negative value. Tracing makes the kernel map more of the executable, so the
   peak is taken from untraced runs. */
static double OwnMemoryOfOneRun(char* path) {
  const pid_t child = fork();
  if (child == 0) {
    const int output = open("/dev/null", O_WRONLY);
    if (output < 0 || dup2(output, STDOUT_FILENO) < 0 || ptrace(PTRACE_TRACEME, 0, 0, 0) < 0) {
      _exit(127);
    }
    char* argv[] = {path, NULL};
    execve(path, argv, emptyEnvironment); /* stops with SIGTRAP once the program is loaded */
    _exit(127);
  }
  int status;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    return -1;
  }
  ptrace(PTRACE_SETOPTIONS, child, 0, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ptrace(PTRACE_CONT, child, 0, 0);
  double own = -1;
  while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      char name[64];
      static char text[4096];
      snprintf(name, sizeof name, "/proc/%d/status", (int)child); /* NOLINT: bounded */
      const int file = open(name, O_RDONLY);
      const ssize_t length = file < 0 ? -1 : read(file, text, sizeof text - 1);
      text[length < 0 ? 0 : length] = '\0';
      close(file);
      own = StatusField(text, "RssAnon:");
    }
    /* Pass on any signal but the tracing stops' own. */
    const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
    ptrace(PTRACE_CONT, child, 0, signal);
  }
  return ExitedWithZero(status) ? own : -1;
}

static int CompareDoubles(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

static double Median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, CompareDoubles);
  return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

/* Fills meanPerRound with each program's mean time per run in each round. Returns the path of
   a program that failed, or NULL. */
static const char* TimeRounds(char* paths[2], int runs, int rounds,
                              double meanPerRound[2][kMaxRounds]) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const char* failed = NULL;
  for (int round = 0; round < rounds && failed == NULL; ++round) {
    double total[2] = {0, 0};
    for (int i = 0; i < runs * 2 && failed == NULL; ++i) {
      /* Alternate which of the two goes first: A B B A A B ... */
      const int which = (i / 2 + i) % 2;
      const double seconds = TimeOneRun(paths[which], &actions);
      if (seconds < 0) {
        failed = paths[which];
      }
      total[which] += seconds;
    }
    for (int which = 0; which < 2; ++which) {
      meanPerRound[which][round] = total[which] / runs;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return failed;
}

/* What a run holds, in kilobytes: its peak, and its own pages at exit. */
struct Memory {
  double peak;
  double own;
};

/* Fills memory with the median of each figure over kMemoryRuns runs of each program: a run now
   and then maps a few pages more. Returns the path of a program that failed, or NULL. */
static const char* MeasureMemory(char* paths[2], struct Memory memory[2]) {
  double peak[2][kMemoryRuns];
  double own[2][kMemoryRuns];
  for (int i = 0; i < kMemoryRuns; ++i) {
    for (int which = 0; which < 2; ++which) {
      peak[which][i] = PeakMemoryOfOneRun(paths[which]);
      own[which][i] = OwnMemoryOfOneRun(paths[which]);
      if (peak[which][i] < 0 || own[which][i] < 0) {
        return paths[which];
      }
    }
  }
  for (int which = 0; which < 2; ++which) {
    memory[which].peak = Median(peak[which], kMemoryRuns);
    memory[which].own = Median(own[which], kMemoryRuns);
  }
  return NULL;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    fprintf(stderr, "usage: start-to-exit PROGRAM FLOOR [RUNS [ROUNDS]]\n");
    return 2;
  }
  char* paths[2] = {argv[1], argv[2]};
  const int runs = argc > 3 ? atoi(argv[3]) : 2000;
  const int rounds = argc > 4 ? atoi(argv[4]) : 7;
  if (runs < 1 || rounds < 1 || rounds > kMaxRounds) {
    fprintf(stderr, "start-to-exit: RUNS must be positive and ROUNDS from 1 to %d\n", kMaxRounds);
    return 2;
  }

  static double meanPerRound[2][kMaxRounds];
  struct Memory memory[2] = {{0, 0}, {0, 0}};
  const char* failed = TimeRounds(paths, runs, rounds, meanPerRound);
  if (failed == NULL) {
    failed = MeasureMemory(paths, memory);
  }
  if (failed != NULL) {
    fprintf(stderr, "start-to-exit: %s did not run to exit status 0\n", failed);
    return 1;
  }

  const double program = Median(meanPerRound[0], rounds);
  const double floor = Median(meanPerRound[1], rounds);
  printf("wall time per run (median of %d rounds of %d runs of each, interleaved)\n", rounds, runs);
  printf("  program %8.1f us    floor %8.1f us    ratio %.3f\n", program * 1e6, floor * 1e6,
         program / floor);
  printf("peak resident memory (ru_maxrss of the child, median of %d runs)\n", kMemoryRuns);
  printf("  program %8.0f kB    floor %8.0f kB    ratio %.3f\n", memory[0].peak, memory[1].peak,
         memory[0].peak / memory[1].peak);
  printf("  of which its own pages at exit (RssAnon; the rest is the executable, mapped)\n");
  printf("  program %8.0f kB    floor %8.0f kB    ratio %.3f\n", memory[0].own, memory[1].own,
         memory[0].own / memory[1].own);
  return 0;
}
