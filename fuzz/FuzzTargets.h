#pragma once
// The fuzz targets: one entry a reader, each calling the plain code the
// programs call on bytes from outside (a receiver, a user's file, the
// automation port). An entry returns 0; a broken promise of the reader (a
// round trip that does not come back, a value outside its contract) aborts
// with a message, so libFuzzer and the replay test both see it as a crash.
//
// libFuzzer drives each entry from its own program (LibFuzzerMain.cpp); the
// normal test run replays the files under tests/data/fuzz/<name>/ through
// the same entries (tests/fuzz).
#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name; // folder under tests/data/fuzz, and the program fuzz_<name>
    Entry entry;
};

int receiverStream(const std::uint8_t* data, std::size_t size);
int cornerFile(const std::uint8_t* data, std::size_t size);
int bmpHeader(const std::uint8_t* data, std::size_t size);
int bmpDecode(const std::uint8_t* data, std::size_t size);
int settingsRecord(const std::uint8_t* data, std::size_t size);
int mapIndex(const std::uint8_t* data, std::size_t size);
int routeLog(const std::uint8_t* data, std::size_t size);
int trackFile(const std::uint8_t* data, std::size_t size);
int gpx(const std::uint8_t* data, std::size_t size);
int automationCommand(const std::uint8_t* data, std::size_t size);
int calibrationImport(const std::uint8_t* data, std::size_t size);

// Every target, in the order fuzz/fuzz.sh runs them.
std::span<const Target> targets();

// Aborts with what went wrong when ok is false.
void require(bool ok, const char* what);

} // namespace fuzz
