// A 160 KiB FAT12 floppy image for DOSBox's imgmount, built and read on the
// host: files in its root folder, and as little room left as a test asks.
#ifndef HUEM_TESTS_DOS_FAT_FLOPPY_H
#define HUEM_TESTS_DOS_FAT_FLOPPY_H

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

class fat_floppy {
 public:
  static const int cluster_bytes = 512;

  fat_floppy();
  // A file in the root folder, by its 8.3 name in capitals.
  void put(const std::string &name, const std::vector<uint8_t> &bytes);
  // One file takes all the clusters but `left`.
  void fill_leaving(int left);
  int free_clusters() const;

  const std::vector<uint8_t> &bytes() const { return image_; }
  // The root folder's files as an image holds them, by name.
  static std::map<std::string, std::vector<uint8_t>> files(const std::vector<uint8_t> &image);

 private:
  uint16_t next(uint16_t cluster) const;
  void link(uint16_t cluster, uint16_t to);
  std::vector<uint8_t> image_;
};

#endif
