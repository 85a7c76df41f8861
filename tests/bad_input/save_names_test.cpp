// Saving under the name of a named pipe: opening one for writing waits for
// a reader, which would hang the editor with its Save dialog just closed.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "palette/palette_file.h"
#include "support/power_on.h"
#include "support/temp_dir.h"

namespace {

class save_names : public power_on_test {
 protected:
  temp_dir dir;
};

TEST_F(save_names, a_named_pipe_cannot_be_opened_for_the_save) {
  std::string pipe = dir.path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  int status = run_in_child(
      [&] {
        alarm(10);
        return (int)save_palette_file(pipe.c_str());
      },
      false);
  ASSERT_NE(status, 128 + SIGALRM) << "the save waited for a reader";
  EXPECT_EQ(status, save_is_pipe);
  struct stat st;
  ASSERT_EQ(stat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"pipe"}) << "no temporary left behind";
}

}  // namespace
