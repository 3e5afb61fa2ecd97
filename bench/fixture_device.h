// A fake device for the benchmarks: fixture nodes in a scratch folder and build properties in
// the host property store, set up once per process.
#ifndef DISPLAY_PP_BENCH_FIXTURE_DEVICE_H_
#define DISPLAY_PP_BENCH_FIXTURE_DEVICE_H_

#include <string>

namespace dpp::bench {

class FixtureDevice {
 public:
  static FixtureDevice& instance();
  // Points the library at the fixture nodes and reads the capability node once.
  void fill_cache();

 private:
  FixtureDevice();
  ~FixtureDevice();
  std::string root_;
};

}  // namespace dpp::bench

#endif  // DISPLAY_PP_BENCH_FIXTURE_DEVICE_H_
