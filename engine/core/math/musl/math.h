/* The <math.h> that the game's math library compiles musl's sources against (see
 * cmake/MathLibrary.cmake), the same on every target: the platform's own <math.h> declares
 * names of its internals (glibc's __sin, __cos) that clash with musl's, and would differ
 * between the desktop and the browser. Only what those sources use: evaluation types, the
 * classification macros (as compiler builtins) and the prototypes they call. Every name is
 * renamed to om_* by names.h, forced in front of this header. */
#ifndef OVERTAKE_MUSL_MATH_H
#define OVERTAKE_MUSL_MATH_H

#ifdef __cplusplus
#error "compiled as C only: the game includes engine/core/MathLib.h"
#endif

/* Both targets evaluate float and double in their own precision (FLT_EVAL_METHOD 0). */
typedef float float_t;
typedef double double_t;

#define NAN __builtin_nanf("")
#define INFINITY __builtin_inff()
#define HUGE_VALF INFINITY
#define HUGE_VAL ((double)INFINITY)
#define HUGE_VALL ((long double)INFINITY)

#define FP_NAN 0
#define FP_INFINITE 1
#define FP_ZERO 2
#define FP_SUBNORMAL 3
#define FP_NORMAL 4
#define FP_ILOGBNAN (-1 - 0x7fffffff)
#define FP_ILOGB0 FP_ILOGBNAN

#define fpclassify(x) __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x)
#define isinf(x) __builtin_isinf(x)
#define isnan(x) __builtin_isnan(x)
#define isnormal(x) __builtin_isnormal(x)
#define isfinite(x) __builtin_isfinite(x)
#define signbit(x) __builtin_signbit(x)

#define M_E 2.7182818284590452354
#define M_LOG2E 1.4426950408889634074
#define M_LOG10E 0.43429448190325182765
#define M_LN2 0.69314718055994530942
#define M_LN10 2.30258509299404568402
#define M_PI 3.14159265358979323846
#define M_PI_2 1.57079632679489661923
#define M_PI_4 0.78539816339744830962
#define M_1_PI 0.31830988618379067154
#define M_2_PI 0.63661977236758134308
#define M_2_SQRTPI 1.12837916709551257390
#define M_SQRT2 1.41421356237309504880
#define M_SQRT1_2 0.70710678118654752440

/* Exact operations (IEEE 754 gives one result): musl's sources call them, the platform's
 * serve. */
double sqrt(double);
float sqrtf(float);
double fabs(double);
float fabsf(float);
double floor(double);
float floorf(float);
double scalbn(double, int);
float scalbnf(float, int);

/* The functions the library provides (renamed by names.h). */
double sin(double);
double cos(double);
double tan(double);
double asin(double);
double acos(double);
double atan(double);
double atan2(double, double);
double exp(double);
double exp2(double);
double log(double);
double log2(double);
double log10(double);
double pow(double, double);
double fmod(double, double);
float sinf(float);
float cosf(float);
float tanf(float);
float asinf(float);
float acosf(float);
float atanf(float);
float atan2f(float, float);
float expf(float);
float exp2f(float);
float logf(float);
float log2f(float);
float log10f(float);
float powf(float, float);
float fmodf(float, float);

#endif
