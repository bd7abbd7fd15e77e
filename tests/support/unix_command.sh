# unix_command.sh RESULT COMMAND...: runs a Unix program for a Windows test
# under Wine, which can start one but not wait for it. What the program
# printed, then "exit CODE", appears in RESULT all at once when it has ended.
result=$1
shift
"$@" >"$result.part" 2>&1
echo "exit $?" >>"$result.part"
mv "$result.part" "$result"
