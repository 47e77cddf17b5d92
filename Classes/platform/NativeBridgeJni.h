#pragma once

#include <map>
#include <string>

// The native functions of the Java bridge: each calls one static method of
// the app's HelperExt class.  A method that cannot be reached is logged
// under "NativeBridge" and answered with false, 0 or "".

bool openUrlJNI(const std::string& url);
bool canOpenUrlJNI(const std::string& url);
std::string getManufacturerJNI();
void saveImageToLibraryJNI(const std::string& path);
void showMDialogJNI(const std::string& title, const std::string& text, const std::string& button);
void showDialogJNI(const std::string& title, const std::string& text, const std::string& first,
                   const std::string& second);
void playVideoJNI(const std::string& name);
void setKeyboardTypeJNI(int type);
void mcloseKeyboardJNI();
void presentLocalNotificationJNI(const std::string& title, const std::string& text, const std::string& key,
                                 const std::string& value, bool repeat, int day, int hour, int minute,
                                 const std::string& sound);
void cancelLocalNotificationJNI(const std::string& key, const std::string& value);
std::string getVersionNameJNI();
bool copyAssetsJNI(const std::string& from, const std::string& to);
void replaceFileJNI(const std::string& from, const std::string& to);
bool replaceInFileJNI(const std::string& path, const std::map<std::string, std::string>& replacements);
void shareFileJNI(const std::string& path, const std::string& mime, const std::string& subject,
                  const std::string& text);
bool isNetworkConnectedJNI();
void isMuteHWButtonJNI();
int getAndroidVersionJNI();
bool removeUserDefaultJNI();
double getInchesJNI();
void setAutotestingTextJNI(const std::string& text);
