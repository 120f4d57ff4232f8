/*
 * Checks that MessageBox goes through an installed presenter and, when none is installed, prints
 * to standard error.
 */
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexa::platform {
namespace {

TEST(MessageBox, GoesThroughTheInstalledPresenter) {
  std::vector<MessageBoxRequest> shown;
  SetMessageBoxPresenter([&](const MessageBoxRequest& request) {
    shown.push_back(request);
    return kIdNo;
  });
  EXPECT_EQ(MessageBox("Dung chuong trinh?", "Vexa", kMbYesNo | kMbIconQuestion), kIdNo);
  // Restored before the assertions, which may return early, so later tests get the standard-error
  // presenter.
  SetMessageBoxPresenter(nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Dung chuong trinh?");
  EXPECT_EQ(shown[0].caption, "Vexa");
  EXPECT_EQ(shown[0].type, kMbYesNo | kMbIconQuestion);
}

TEST(MessageBox, HeadlessPrintsCaptionAndTextAndAnswersOk) {
  ::testing::internal::CaptureStderr();
  // Called without a type; the carriage return reaches standard error unchanged.
  int answer = MessageBox("Cap nhat\rxong", "Vexa");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Vexa: Cap nhat\rxong\n");
  EXPECT_EQ(answer, kIdOk);
}

}  // namespace
}  // namespace vexa::platform
