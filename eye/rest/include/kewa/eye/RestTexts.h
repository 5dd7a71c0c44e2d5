/*
 * Holds the rest program's user-visible strings as constants and small builders. The builders put
 * a minutes numeral between fixed halves; minutesNumeral gives one only for 3 to 8 minutes.
 */
#pragma once
#include <QString>

// The rest program's own texts, exactly as the user sees them.
namespace kewa::eye::texts {

// Designed caption of the rest screen's motto line.
inline const QString kMakerAddress = QStringLiteral("www.tovana.example");
inline QString designedMotto() { return kMakerAddress + QStringLiteral(" Tovana程序！"); }

inline const QString kMottoHealth = QStringLiteral("身体乃本钱,自当多珍重！");
// With an empty numeral, as for a rest outside 3 to 8 minutes, the two halves join with nothing
// between them.
inline QString mottoCalm(const QString& numeral) { return QStringLiteral("万事君莫急,悠哉") + numeral + QStringLiteral("分钟！"); }
inline const QString kMottoStudy = QStringLiteral("读书莫畏难,攻城莫畏艰！");
inline const QString kMottoScience = QStringLiteral("科学有险阻,苦战能过关！");

inline const QString kRestHint = QStringLiteral("按钮外双击或按Esc键可输入密码退出！");
inline const QString kFirstExitHint = QStringLiteral("首次退出,请双击鼠标,在密码框中输入580742");
inline const QString kPasswordPrompt = QStringLiteral("        请输入密码！");
// The cover window sets this as its tooltip when it turns into the navy blue screen.
inline QString coverHint(const QString& numeral) { return QStringLiteral("为了健康请您休息完") + numeral + QStringLiteral("分钟!"); }

// checkPassword returns these two refusals before it compares any password.
inline const QString kRefusedAfterInterruption = QStringLiteral("休息中关机限制一次退出");
inline QString refusedRestThenWork(const QString& numeral) { return QStringLiteral("约定休息") + numeral + QStringLiteral("分再工作"); }

// These are the deposit texts that writeCompletionRecord and writePasswordExitRecord store with
// their stamps.
inline QString completeRestEvent(const QString& numeral) { return QStringLiteral("完整休息") + numeral + QStringLiteral("分钟"); }
inline const QString kPasswordExitEvent = QStringLiteral("休息中退出");

} // namespace kewa::eye::texts
