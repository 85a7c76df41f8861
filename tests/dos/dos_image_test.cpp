// HUEM.COM as a program image: small enough to leave room on the smallest
// machines it is meant for, refusing politely where DOS gives it less than
// its one segment of code, data, heap and stack, and using no more of the
// heap and stack than leaves them a good margin.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"
#include "support/temp_dir.h"

namespace {

TEST(dos_image, fits_in_26_kib) {
  std::string why = dos_build_missing();
  if (!why.empty()) GTEST_SKIP() << why;
  struct stat st;
  ASSERT_EQ(stat(dos_program_path("HUEM.COM").c_str(), &st), 0);
  EXPECT_LE(st.st_size, 26 * 1024);
}

// The stack would otherwise lie past the end of the memory DOS gave, over
// whatever is there.
TEST(dos_image, too_little_memory_is_refused) {
  SKIP_WITHOUT_DOS();
  dos_machine dos;
  dos.put("DUSK.PAL", palette_bytes(std::vector<uint8_t>(768, 21).data()));
  dos_run starved = dos.run(dos_script("HUEM.COM", " LOAD DUSK.PAL", run_mouse_machine)
                                .leave_free_kib(loadable_but_starved_kib()));
  ASSERT_TRUE(ran(starved));
  EXPECT_EQ(starved.report.exit_status, 1);
  EXPECT_EQ(starved.err, "Not enough memory to run this program\r\n");
  EXPECT_TRUE(same_dac(starved.report.before, starved.report.after));
}

// The link's symbols: where the heap and the stack lie in the segment.
std::map<std::string, uint32_t> link_symbols(const std::string &elf_path) {
  std::ifstream in(elf_path, std::ios::binary);
  std::vector<char> elf((std::istreambuf_iterator<char>(in)), {});
  std::map<std::string, uint32_t> symbols;
  if (elf.size() < sizeof(Elf32_Ehdr)) return symbols;
  const Elf32_Ehdr *header = (const Elf32_Ehdr *)elf.data();
  const Elf32_Shdr *sections = (const Elf32_Shdr *)(elf.data() + header->e_shoff);
  for (int s = 0; s < header->e_shnum; ++s) {
    if (sections[s].sh_type != SHT_SYMTAB) continue;
    const Elf32_Sym *sym = (const Elf32_Sym *)(elf.data() + sections[s].sh_offset);
    const char *names = elf.data() + sections[sections[s].sh_link].sh_offset;
    for (size_t k = 0; k < sections[s].sh_size / sizeof *sym; ++k)
      symbols[names + sym[k].st_name] = sym[k].st_value;
  }
  return symbols;
}

// The start-up code paints the heap and the stack with A5h: the heap is
// used from its start up, the stack from its top down.
size_t touched_from_start(const std::vector<uint8_t> &m, uint32_t start, uint32_t end) {
  uint32_t last = end;
  while (last > start && m[last - 1] == 0xA5) --last;
  return last - start;
}
size_t touched_from_end(const std::vector<uint8_t> &m, uint32_t start, uint32_t end) {
  uint32_t first = start;
  while (first < end && m[first] == 0xA5) ++first;
  return end - first;
}

// With 37 KiB free, the editor through its heaviest paths: the Help
// screen, a Load of a long name that is retried with .pal, a Save, a Load
// of what was saved (its colours are staged on the heap), the wheels. The
// heap must keep 1 KiB, the stack 2 KiB for the interrupt handlers of the
// BIOS, the mouse driver and resident programs, which run on it.
TEST(dos_image, runs_in_37_kib_with_room_to_spare_on_heap_and_stack) {
  SKIP_WITHOUT_DOS();
#ifndef HUEM_DOS_ELF_DIR
  GTEST_SKIP() << "the DOS build's link is not known";
#else
  std::map<std::string, uint32_t> sym = link_symbols(HUEM_DOS_ELF_DIR "/HUEM.COM.elf");
  for (const char *name : {"__heap_start", "__heap_end", "__stack_bottom", "__stack_top"})
    ASSERT_TRUE(sym.count(name)) << name;
  dos_machine dos;
  const std::string far_name = "NOWHERE\\DEEPER\\FOLDERS\\OUT";
  dos_script script("HUEM.COM", "", run_mouse_scripted);
  script.leave_free_kib(37).dump_memory();
  script.key_at(1, keys::alt_h).key_at(3, keys::esc);
  uint16_t t = 5;
  script.key_at(t, keys::alt_s).type_at(t + 1, "OUT.PAL");
  t += 8;
  script.key_at(t, keys::enter);
  t += 20;
  // Load's field opens with the name just saved.
  script.key_at(t, keys::alt_l).key_at(t + 2, keys::enter);
  t += 22;
  // A name that leads far into folders that are not there, typed before it.
  script.key_at(t, keys::alt_l).key_at(t + 1, keys::home).type_at(t + 2, far_name);
  t = (uint16_t)(t + 2 + far_name.size());
  script.key_at(t, keys::enter).snapshot_at(t + 20);
  t += 22;
  script.mouse_at(t, 30, 22, 1).mouse_at(t + 4, 30, 22, 0);
  script.key_at(t + 6, keys::alt_q);
  dos_run run = dos.run(script);
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0) << run.err;
  EXPECT_EQ(message_field(run.report.during), "Can't open file");
  EXPECT_TRUE(dos.has("OUT.PAL"));
  expect_user_screen_back(run.report);
  ASSERT_EQ(run.memory.size(), 0x10000u);

  uint32_t heap = sym["__heap_end"] - sym["__heap_start"];
  uint32_t stack = sym["__stack_top"] - sym["__stack_bottom"];
  size_t heap_used = touched_from_start(run.memory, sym["__heap_start"], sym["__heap_end"]);
  size_t stack_used = touched_from_end(run.memory, sym["__stack_bottom"], sym["__stack_top"]);
  EXPECT_LE(heap_used + 1024, heap) << heap_used << " of the heap's " << heap << " bytes used";
  EXPECT_LE(stack_used + 2048, stack) << stack_used << " of the stack's " << stack << " bytes used";
#endif
}

}  // namespace
