/*
 * Files go into the image through three linked places: a root entry gives a file's size and first
 * cluster, the FAT chains its further clusters, and the data sectors hold its bytes. The
 * constructor lays down the boot sector and the reserved FAT entries, and put then claims the
 * lowest free clusters one by one, writing each link to both FAT copies. files goes the other way
 * and uses only the image passed to it.
 */
#include "dos/fat_floppy.h"

#include <string.h>

#include <algorithm>

namespace {

// One side, 40 tracks of 8 sectors: one sector a cluster, one FAT sector
// (two copies), four of root folder; the clusters are 2 to 314.
const int sector = 512, sectors = 320, fat_start = 1, fat_sectors = 1, fats = 2;
const int root_start = fat_start + fats * fat_sectors, root_entries = 64;
// The root starts at sector 3 and its 64 entries of 32 bytes fill 4 sectors, so data starts at
// sector 7 and 313 clusters remain.
const int data_start = root_start + root_entries * 32 / sector;
const int last_cluster = 2 + (sectors - data_start) - 1;
const uint16_t end_of_chain = 0xFFF;

void put16(std::vector<uint8_t> &b, size_t at, uint16_t v) {
  b[at] = (uint8_t)v;
  b[at + 1] = (uint8_t)(v >> 8);
}

uint16_t get16(const std::vector<uint8_t> &b, size_t at) {
  return (uint16_t)(b[at] | b[at + 1] << 8);
}

uint32_t get32(const std::vector<uint8_t> &b, size_t at) {
  return get16(b, at) | (uint32_t)get16(b, at + 2) << 16;
}

// Two 12-bit entries share three bytes: cluster 2 is the low 12 bits of the word at FAT byte 3,
// cluster 3 the high 12 bits of the word at byte 4.
uint16_t fat_entry(const std::vector<uint8_t> &b, uint16_t cluster) {
  uint16_t pair = get16(b, fat_start * sector + cluster * 3 / 2);
  return cluster & 1 ? pair >> 4 : pair & 0xFFF;
}

// "OLD.PAL" as a folder entry holds it: "OLD     PAL".
std::string entry_name(const std::string &name) {
  std::string e(11, ' ');
  size_t dot = name.find('.');
  e.replace(0, std::min(dot, (size_t)8), name.substr(0, std::min(dot, (size_t)8)));
  if (dot != std::string::npos) e.replace(8, name.size() - dot - 1, name.substr(dot + 1, 3));
  return e;
}

std::string shown_name(const uint8_t *entry) {
  std::string base((const char *)entry, 8), ext((const char *)entry + 8, 3);
  // For an all-blank part the search gives npos, and npos + 1 is 0, so the whole part goes.
  base.erase(base.find_last_not_of(' ') + 1);
  ext.erase(ext.find_last_not_of(' ') + 1);
  return ext.empty() ? base : base + "." + ext;
}

}  // namespace

fat_floppy::fat_floppy() : image_((size_t)sectors * sector, 0) {
  const uint8_t jump[] = {0xEB, 0x3C, 0x90};
  memcpy(&image_[0], jump, sizeof jump);
  memcpy(&image_[3], "HUEMTEST", 8);
  put16(image_, 11, sector);
  image_[13] = 1;  // sectors a cluster
  put16(image_, 14, fat_start);
  image_[16] = fats;
  put16(image_, 17, root_entries);
  put16(image_, 19, sectors);
  image_[21] = 0xFE;  // the media byte of a 160 KiB floppy
  put16(image_, 22, fat_sectors);
  put16(image_, 24, 8);  // sectors a track
  put16(image_, 26, 1);  // sides
  image_[510] = 0x55;
  image_[511] = 0xAA;
  // Entries 0 and 1 are reserved and read 0xFFE and 0xFFF; the rest stay 0, which means free.
  for (int f = 0; f < fats; ++f) {
    size_t at = (size_t)(fat_start + f * fat_sectors) * sector;
    image_[at] = 0xFE;
    image_[at + 1] = image_[at + 2] = 0xFF;
  }
}

uint16_t fat_floppy::next(uint16_t cluster) const {
  return fat_entry(image_, cluster);
}

void fat_floppy::link(uint16_t cluster, uint16_t to) {
  for (int f = 0; f < fats; ++f) {
    size_t at = (size_t)(fat_start + f * fat_sectors) * sector + cluster * 3 / 2;
    uint16_t pair = get16(image_, at);
    // The word also holds four bits of the neighbouring entry, which must survive.
    pair = cluster & 1 ? (uint16_t)((pair & 0x000F) | to << 4) : (uint16_t)((pair & 0xF000) | to);
    put16(image_, at, pair);
  }
}

int fat_floppy::free_clusters() const {
  int n = 0;
  for (uint16_t c = 2; c <= last_cluster; ++c) n += next(c) == 0;
  return n;
}

void fat_floppy::put(const std::string &name, const std::vector<uint8_t> &bytes) {
  size_t slot = root_start * sector;
  while (image_[slot] != 0 && image_[slot] != 0xE5) slot += 32;
  memcpy(&image_[slot], entry_name(name).data(), 11);
  image_[slot + 11] = 0x20;  // archive
  // The size is 32 bits, low word first: 158720 bytes are stored as 0x6C00, then 2.
  put16(image_, slot + 28, (uint16_t)bytes.size());
  put16(image_, slot + 30, (uint16_t)(bytes.size() >> 16));
  // 0 stands for no cluster yet, as real ones start at 2.
  uint16_t previous = 0;
  for (size_t done = 0; done < bytes.size(); done += sector) {
    uint16_t c = 2;
    while (next(c) != 0) ++c;
    // Marked at once, so the next search passes over it; if more data follows, link replaces the
    // mark.
    link(c, end_of_chain);
    if (previous)
      link(previous, c);
    else
      put16(image_, slot + 26, c);
    size_t n = std::min((size_t)sector, bytes.size() - done);
    memcpy(&image_[(size_t)(data_start + c - 2) * sector], &bytes[done], n);
    previous = c;
  }
}

// On a fresh image, leaving 3 of 313 clusters writes 310 * 512 = 158720 bytes.
void fat_floppy::fill_leaving(int left) {
  put("FILLER.BIN", std::vector<uint8_t>((size_t)(free_clusters() - left) * sector, 'f'));
}

std::map<std::string, std::vector<uint8_t>> fat_floppy::files(const std::vector<uint8_t> &image) {
  std::map<std::string, std::vector<uint8_t>> found;
  if (image.size() != (size_t)sectors * sector) return found;
  for (int k = 0; k < root_entries; ++k) {
    const uint8_t *e = &image[root_start * sector + k * 32];
    if (e[0] == 0) break;
    // Deleted entries, volume labels (0x08) and subfolders (0x10) are passed over.
    if (e[0] == 0xE5 || (e[11] & 0x18)) continue;
    size_t at = (size_t)(e - image.data());
    uint32_t size = get32(image, at + 28);
    std::vector<uint8_t> bytes;
    // The end mark 0xFFF lies above last_cluster, so a chain shorter than the recorded size yields
    // just the bytes it has.
    for (uint16_t c = get16(image, at + 26); bytes.size() < size && c >= 2 && c <= last_cluster;
         c = fat_entry(image, c)) {
      size_t n = std::min((size_t)sector, size - bytes.size());
      const uint8_t *from = &image[(size_t)(data_start + c - 2) * sector];
      bytes.insert(bytes.end(), from, from + n);
    }
    found[shown_name(e)] = bytes;
  }
  return found;
}
