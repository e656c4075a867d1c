#pragma once
// The game's one math library: musl's implementations of the transcendental functions,
// compiled with the game for every target (cmake/MathLibrary.cmake) under om_ names. glibc's
// and emscripten's libm round some results differently, which made the desktop and browser
// builds drift apart; these give the same bits everywhere. Game code calls them through
// Mathf; Bullet's btSin, btCos... call them too (its btScalar.h is patched by the scripts that
// build it). Exact operations (sqrt, fabs, floor, ceil, rounding) stay the platform's.
// Angles in radians. A direct call of the platform's sinf & co. fails the LibmCalls check.

extern "C" {
float om_sinf(float);
float om_cosf(float);
float om_tanf(float);
float om_asinf(float);
float om_acosf(float);
float om_atanf(float);
float om_atan2f(float y, float x);
float om_expf(float);
float om_exp2f(float);
float om_logf(float);
float om_log2f(float);
float om_log10f(float);
float om_powf(float base, float exponent);
float om_fmodf(float x, float y);
double om_sin(double);
double om_cos(double);
double om_tan(double);
double om_asin(double);
double om_acos(double);
double om_atan(double);
double om_atan2(double y, double x);
double om_exp(double);
double om_exp2(double);
double om_log(double);
double om_log2(double);
double om_log10(double);
double om_pow(double base, double exponent);
double om_fmod(double x, double y);
}
