/* bench/floor/fsync_4k.c — the floor of a save flush: one 4 KB pwrite and an fsync on a file in
 * the folder given, N times. Prints the median in microseconds.
 *   fsync_4k DIR N */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int Less(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int n = atoi(argv[2]);
    char path[4096];
    snprintf(path, sizeof path, "%s/floor-fsync.bin", argv[1]);
    const int fd = open(path, O_RDWR | O_CREAT, 0600);
    if (fd < 0) return 2;
    char block[4096];
    memset(block, 'x', sizeof block);
    if (pwrite(fd, block, sizeof block, 0) != (ssize_t)sizeof block || fsync(fd) != 0) return 2;
    double* us = malloc(sizeof(double) * (size_t)n);
    for (int i = 0; i < n; ++i) {
        struct timespec a, b;
        block[i % 64] = (char)i;
        clock_gettime(CLOCK_MONOTONIC, &a);
        if (pwrite(fd, block, sizeof block, 0) != (ssize_t)sizeof block || fsync(fd) != 0) return 2;
        clock_gettime(CLOCK_MONOTONIC, &b);
        us[i] = (double)(b.tv_sec - a.tv_sec) * 1e6 + (double)(b.tv_nsec - a.tv_nsec) * 1e-3;
    }
    qsort(us, (size_t)n, sizeof(double), Less);
    printf("%.1f\n", us[n / 2]);
    close(fd);
    unlink(path);
    free(us);
    return 0;
}
