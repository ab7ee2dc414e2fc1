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
   forked child starts with far fewer pages than either program uses. */

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxRounds = 101, kMemoryRuns = 20 };

static char* emptyEnvironment[] = {NULL};

static int ExitedWithZero(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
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
static long PeakMemoryOfOneRun(char* path) {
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
  return usage.ru_maxrss;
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

/* Fills peak with each program's median peak memory over kMemoryRuns runs: a run now and then
   maps a few pages more. Returns the path of a program that failed, or NULL. */
static const char* MeasurePeaks(char* paths[2], double peak[2]) {
  double kilobytes[2][kMemoryRuns];
  for (int i = 0; i < kMemoryRuns; ++i) {
    for (int which = 0; which < 2; ++which) {
      kilobytes[which][i] = (double)PeakMemoryOfOneRun(paths[which]);
      if (kilobytes[which][i] < 0) {
        return paths[which];
      }
    }
  }
  for (int which = 0; which < 2; ++which) {
    peak[which] = Median(kilobytes[which], kMemoryRuns);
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
  double peak[2] = {0, 0};
  const char* failed = TimeRounds(paths, runs, rounds, meanPerRound);
  if (failed == NULL) {
    failed = MeasurePeaks(paths, peak);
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
  printf("  program %8.0f kB    floor %8.0f kB    ratio %.3f\n", peak[0], peak[1],
         peak[0] / peak[1]);
  return 0;
}
