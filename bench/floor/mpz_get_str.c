/* bench/floor/mpz_get_str.c — the floor of turning a credit amount into text: GMP's own
 * mpz_get_str on a 30-digit number, N times. Prints nanoseconds per call.
 *   mpz_get_str N */
#include <gmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const long n = atol(argv[1]);
    mpz_t v;
    mpz_init_set_str(v, "123456789012345678901234567890", 10);
    char buffer[64];
    size_t sink = 0;
    struct timespec a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    for (long i = 0; i < n; ++i) {
        mpz_get_str(buffer, 10, v);
        sink += (size_t)buffer[i % 30];
    }
    clock_gettime(CLOCK_MONOTONIC, &b);
    printf("%.1f\n", ((double)(b.tv_sec - a.tv_sec) * 1e9 + (double)(b.tv_nsec - a.tv_nsec)) / (double)n + (double)(sink & 0) );
    mpz_clear(v);
    return 0;
}
