// SPDX-License-Identifier: Apache-2.0
// The benchmarks' device: the tool's example device, set up once per process.
#ifndef DISPLAY_PP_BENCH_FIXTURE_DEVICE_H_
#define DISPLAY_PP_BENCH_FIXTURE_DEVICE_H_

namespace dpp::bench {

// Points the library at the example device (made on first use) and reads its capability node.
void fill_cache();

}  // namespace dpp::bench

#endif  // DISPLAY_PP_BENCH_FIXTURE_DEVICE_H_
