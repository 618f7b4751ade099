# Sourced by the scripts that photograph a window on an X display.
#   take_drawn_shot DISPLAY FILE
# Saves the whole screen as FILE, and again until the picture shows more than
# one colour: a window is mapped before it is drawn, and a picture taken too
# soon is the bare screen. Gives up after 30 pictures half a second apart,
# non-zero, the last picture left in FILE.
take_drawn_shot() {
  local display=$1 file=$2
  for _ in $(seq 30); do
    if import -display "$display" -window root "$file" 2>/dev/null &&
      [ "$(convert "$file" -format '%[fx:standard_deviation>0]' info: 2>/dev/null)" = 1 ]; then
      return 0
    fi
    sleep 0.5
  done
  return 1
}
