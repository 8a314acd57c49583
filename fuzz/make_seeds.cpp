// Seeds that follow the table of kinds, written into the directory given: bad_code.que, a
// record and then one with the first code a load refuses.
#include <fstream>
#include <string>

#include "core/record_io.h"

using namespace mavek;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  TQueueEvent first{1, 1, ecMove, 0, " m"};
  RecordBytes bytes[2] = {EncodeRecord(first), {}};
  bytes[1][8] = ecFirstUnknown;
  std::ofstream out(std::string(argv[1]) + "/bad_code.que", std::ios::binary);
  for (const RecordBytes& r : bytes) out.write(reinterpret_cast<const char*>(r.data()), r.size());
  return out ? 0 : 1;
}
