#include "display_pp.h"
extern "C" {
int32_t display_pp_cabl_supported(void) { return -1; }
int32_t display_pp_foss_supported(void) { return -1; }
int32_t display_pp_svi_supported(void) { return -1; }
int32_t display_pp_ad_supported(void) { return -1; }
int32_t display_pp_pa_v2_supported(void) { return -1; }
}
