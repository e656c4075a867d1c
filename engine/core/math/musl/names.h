/* Forced in front of every musl source of the game's math library: each function and table
 * the library defines gets an om_ name, so nothing in it collides with the platform's libm
 * (glibc on the desktop, emscripten's musl in the browser) and the game calls it on purpose.
 * musl's internal headers mark their helpers hidden. */
#define hidden __attribute__((__visibility__("hidden")))

#define sin om_sin
#define cos om_cos
#define tan om_tan
#define asin om_asin
#define acos om_acos
#define atan om_atan
#define atan2 om_atan2
#define exp om_exp
#define exp2 om_exp2
#define log om_log
#define log2 om_log2
#define log10 om_log10
#define pow om_pow
#define fmod om_fmod
#define sinf om_sinf
#define cosf om_cosf
#define tanf om_tanf
#define asinf om_asinf
#define acosf om_acosf
#define atanf om_atanf
#define atan2f om_atan2f
#define expf om_expf
#define exp2f om_exp2f
#define logf om_logf
#define log2f om_log2f
#define log10f om_log10f
#define powf om_powf
#define fmodf om_fmodf

#define __sin om___sin
#define __cos om___cos
#define __tan om___tan
#define __sindf om___sindf
#define __cosdf om___cosdf
#define __tandf om___tandf
#define __rem_pio2 om___rem_pio2
#define __rem_pio2f om___rem_pio2f
#define __rem_pio2_large om___rem_pio2_large
#define __math_oflow om___math_oflow
#define __math_uflow om___math_uflow
#define __math_xflow om___math_xflow
#define __math_divzero om___math_divzero
#define __math_invalid om___math_invalid
#define __math_oflowf om___math_oflowf
#define __math_uflowf om___math_uflowf
#define __math_xflowf om___math_xflowf
#define __math_divzerof om___math_divzerof
#define __math_invalidf om___math_invalidf
#define __exp_data om___exp_data
#define __exp2f_data om___exp2f_data
#define __log_data om___log_data
#define __logf_data om___logf_data
#define __log2_data om___log2_data
#define __log2f_data om___log2f_data
#define __pow_log_data om___pow_log_data
#define __powf_log2_data om___powf_log2_data
