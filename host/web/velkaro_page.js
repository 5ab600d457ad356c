// The page around the instrument: the front panel drawn from the program's own key table,
// the display canvas, the event queue that the program's waits take from, and the page's
// buttons (screenshot, movies, key caption). Loaded before velkaro-demo.js.
'use strict';

const VelkaroPage = (() => {
  const EVENT = { NONE: 0, TICK: 1, SECOND: 2, DELAY: 3, KEY_DOWN: 4, CHARACTER: 5,
                  BUTTON_DOWN: 6, BUTTON_REPEAT: 7, BUTTON_UP: 8, COMMAND: 9 };
  const COMMAND = { KEY_FIRST: 20, MOVIE_DELETE: 91, MOVIE_PLAY: 92, MOVIE_RECORD: 93 };
  const MOVIE = { IDLE: 0, RECORDING: 1, PLAYING: 2 };
  const TICK_MS = 50;
  const SECOND_MS = 1000;
  const SHOWN_PRESS_MS = 150;  // a tap stays visible this long
  const CAPTION_MS = 2000;     // a key in the caption fades after this long
  const SCREEN_WIDTH = 320;
  const SCREEN_HEIGHT = 240;

  const queue = [];
  let wake = null;
  let delayTimer = null;
  const repeatTimers = new Map();
  const keyRepeatCounts = new Map();
  let module = null;
  let display = null;
  let displayContext = null;
  let imageData = null;
  const buttons = [];
  let framesShown = 0;
  let firstFrameTime = null;
  let switchedOn = false;

  function push(type, a = 0, b = 0) {
    queue.push([type, a, b]);
    if (wake) {
      const resolve = wake;
      wake = null;
      resolve();
    }
  }

  // --- What the program calls -------------------------------------------------------------

  function nextEvent() {
    if (queue.length > 0) return Promise.resolve();
    return new Promise((resolve) => { wake = resolve; });
  }

  function takeEvent(aPointer, bPointer) {
    const event = queue.shift();
    if (!event) return EVENT.NONE;
    module.HEAP32[aPointer >> 2] = event[1];
    module.HEAP32[bPointer >> 2] = event[2];
    return event[0];
  }

  // Only the changed rectangle is drawn again; the rest of the canvas stays as it is.
  function showFrame(pixels, on, x, y, width, height) {
    const bytes = module.HEAPU8.subarray(pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT * 4);
    imageData.data.set(bytes);
    displayContext.putImageData(imageData, 0, 0, x, y, width, height);
    framesShown += 1;
    if (firstFrameTime === null) firstFrameTime = performance.now();
    if (!switchedOn && on) {
      switchedOn = true;
      document.getElementById('hint').textContent = '';
    }
  }

  function startDelayTimer(milliseconds) {
    stopDelayTimer();
    delayTimer = setTimeout(() => { delayTimer = null; push(EVENT.DELAY); }, milliseconds);
  }

  function stopDelayTimer() {
    if (delayTimer !== null) clearTimeout(delayTimer);
    delayTimer = null;
  }

  function startButtonRepeat(index, milliseconds) {
    if (repeatTimers.has(index)) clearTimeout(repeatTimers.get(index));
    repeatTimers.delete(index);
    if (milliseconds > 0) {
      repeatTimers.set(index, setTimeout(() => push(EVENT.BUTTON_REPEAT, index), milliseconds));
    }
  }

  function userLanguage() {
    const language = (navigator.language || 'en').slice(0, 2).toLowerCase();
    return { ru: 246, de: 247, it: 248, fr: 249 }[language] || 245;
  }

  function localTime(fields) {
    const now = new Date();
    const values = [now.getFullYear(), now.getMonth() + 1, now.getDate(),
                    now.getHours(), now.getMinutes(), now.getSeconds()];
    values.forEach((value, i) => { module.HEAP32[(fields >> 2) + i] = value; });
  }

  function movieMessage(message, title, text) {
    if (message === 0) return window.confirm(`${title}\n\n${text}`) ? 1 : 0;
    window.alert(`${title}\n\n${text}`);
    return 0;
  }

  function movieStateChanged(mode) {
    const badge = document.getElementById('badge');
    badge.textContent = mode === MOVIE.RECORDING ? 'REC' : mode === MOVIE.PLAYING ? 'PLAY' : '';
    badge.className = mode === MOVIE.IDLE ? '' : 'shown';
    document.getElementById('record').textContent =
        mode === MOVIE.RECORDING ? 'Stop recording' : 'Record movie';
    document.getElementById('play').textContent =
        mode === MOVIE.PLAYING ? 'Stop movie' : 'Play movie…';
    if (mode === MOVIE.IDLE && recording) {
      recording = false;
      offerRecordedMovie();
    }
    recording = mode === MOVIE.RECORDING;
  }

  // --- The panel ---------------------------------------------------------------------------

  function keyClass(name) {
    if (name === 'power') return 'power';
    if (/^f[1-6]$/.test(name)) return 'soft';
    if (name === 'start') return 'start';
    if (['up', 'down', 'left', 'right', 'enter', 'esc'].includes(name)) return 'arrow';
    return 'pad';
  }

  function showPressed(index, milliseconds) {
    const button = buttons[index];
    if (!button) return;
    button.classList.add('pressed');
    clearTimeout(button.releaseTimer);
    if (milliseconds > 0) {
      button.releaseTimer = setTimeout(() => button.classList.remove('pressed'), milliseconds);
    }
  }

  // A key the program reports: shown pressed, named in the caption strip; a key ignored
  // while a movie plays makes the badge flash.
  function showKey(index, source, text) {
    const IGNORED = 2;
    if (source === IGNORED) {
      const badge = document.getElementById('badge');
      badge.classList.remove('flash');
      void badge.offsetWidth;  // restarts the animation
      badge.classList.add('flash');
      return;
    }
    if (!buttons[index] || !buttons[index].dataset.held) showPressed(index, SHOWN_PRESS_MS);
    caption(text);
  }

  function caption(text) {
    if (!text || !document.getElementById('show-keys').checked) return;
    const strip = document.getElementById('caption');
    const last = strip.lastElementChild;
    if (last && last.textContent === text && text.endsWith(' held')) return;  // one line per hold
    const item = document.createElement('span');
    item.textContent = text;
    strip.appendChild(item);
    while (strip.children.length > 8) strip.removeChild(strip.firstChild);
    setTimeout(() => item.classList.add('fading'), CAPTION_MS - 400);
    setTimeout(() => item.remove(), CAPTION_MS);
  }

  function buildPanel() {
    const panel = document.getElementById('panel');
    panel.style.width = `${module._WebPanelWidth()}px`;
    panel.style.height = `${module._WebPanelHeight()}px`;
    const size = module._WebPanelKeySize();
    const bezel = document.getElementById('bezel');
    bezel.style.left = `${module._WebLcdX() - 8}px`;
    bezel.style.top = `${module._WebLcdY() - 8}px`;
    display = document.getElementById('display');
    display.style.left = `${module._WebLcdX()}px`;
    display.style.top = `${module._WebLcdY()}px`;
    displayContext = display.getContext('2d');
    imageData = displayContext.createImageData(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (let index = 0; index < module._WebPanelKeyCount(); ++index) {
      const name = module.UTF8ToString(module._WebPanelKeyName(index));
      const button = document.createElement('button');
      button.className = `key ${keyClass(name)}`;
      button.dataset.key = name;
      button.title = module.UTF8ToString(module._WebPanelKeyLabel(index));
      button.innerHTML = module.UTF8ToString(module._WebPanelKeyLabel(index))
          .split(' ').map((part) => `<span>${part}</span>`).join('');
      button.style.left = `${module._WebPanelKeyX(index)}px`;
      button.style.top = `${module._WebPanelKeyY(index)}px`;
      button.style.width = `${size}px`;
      button.style.height = `${size}px`;
      const down = (event) => {
        event.preventDefault();
        if (button.dataset.held) return;
        button.dataset.held = '1';
        showPressed(index, 0);
        push(EVENT.BUTTON_DOWN, index);
        panel.focus();
      };
      const up = () => {
        if (!button.dataset.held) return;
        delete button.dataset.held;
        showPressed(index, SHOWN_PRESS_MS);
        push(EVENT.BUTTON_UP, index);
      };
      button.addEventListener('pointerdown', (event) => {
        button.setPointerCapture(event.pointerId);
        down(event);
      });
      button.addEventListener('pointerup', up);
      button.addEventListener('pointercancel', up);
      button.addEventListener('lostpointercapture', up);
      button.addEventListener('contextmenu', (event) => event.preventDefault());
      panel.appendChild(button);
      buttons.push(button);
    }
  }

  // The panel at the largest scale that fits the window and shows the display by a whole
  // factor of device pixels, so the display's pixels stay hard and it fills its bezel. Only
  // a window too small for one device pixel a pixel shrinks it further.
  function fit() {
    const panel = document.getElementById('panel');
    const ratio = window.devicePixelRatio || 1;
    const room = document.getElementById('stage');
    const width = module._WebPanelWidth();
    const height = module._WebPanelHeight();
    const captionHeight = 46;
    const fitScale = Math.min(room.clientWidth / width, (room.clientHeight - captionHeight) / height);
    const factor = Math.floor(fitScale * ratio + 1e-6);
    const scale = factor >= 1 ? factor / ratio : Math.max(0.1, fitScale);
    panel.style.transform = `scale(${scale})`;
    const left = Math.max(0, (room.clientWidth - width * scale) / 2);
    panel.style.left = `${left}px`;
    const strip = document.getElementById('caption');
    strip.style.width = `${width * scale}px`;
    strip.style.left = `${left}px`;
    strip.style.top = `${12 + height * scale + 6}px`;
  }

  // --- The PC keyboard, through the program's own table ------------------------------------

  function keyDown(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const count = event.repeat ? (keyRepeatCounts.get(event.code) || 1) + 1 : 1;
    keyRepeatCounts.set(event.code, count);
    let matched = false;
    const virtualKey = event.keyCode || 0;
    const byKey = module._WebPanelKeyOfVirtualKey(virtualKey);
    if (byKey >= 0) {
      matched = true;
      push(EVENT.KEY_DOWN, virtualKey, count);
    }
    if (event.key.length === 1 && event.key.charCodeAt(0) < 0x80) {
      const character = event.key.charCodeAt(0);
      const byCharacter = module._WebPanelKeyOfCharacter(character);
      if (byCharacter >= 0) {
        matched = true;
        push(EVENT.CHARACTER, character, count);
      }
    }
    if (matched) event.preventDefault();
  }

  // --- Page buttons ------------------------------------------------------------------------

  let recording = false;

  function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  function saveScreenshot() {
    const scale = Number(document.getElementById('shot-scale').value) || 1;
    const canvas = document.createElement('canvas');
    canvas.width = SCREEN_WIDTH * scale;
    canvas.height = SCREEN_HEIGHT * scale;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(display, 0, 0, canvas.width, canvas.height);
    canvas.toBlob((blob) => download('velkaro-display.png', blob), 'image/png');
  }

  function movieFileName() { return '/' + module.UTF8ToString(module._WebMovieFileName()); }

  function offerRecordedMovie() {
    try {
      const bytes = module.FS.readFile(movieFileName());
      download('VELKAROmv.dat', new Blob([bytes], { type: 'application/octet-stream' }));
    } catch (error) {
      window.alert('The recording could not be read back.');
    }
  }

  function playChosenMovie(file) {
    file.arrayBuffer().then((buffer) => {
      module.FS.writeFile(movieFileName(), new Uint8Array(buffer));
      push(EVENT.COMMAND, COMMAND.MOVIE_PLAY);
    });
  }

  // The USB stick: files the instrument writes are downloaded; RES and SET files chosen
  // with the button go into the stick's folders, where GET RESULT FROM and GET SETUP FROM
  // find them. The page writes no PDF report (the other formats are written).
  const STICK_ROOT = '/stick/VELKARO/';

  function offerStickFile(path) {
    try {
      const bytes = module.FS.readFile(path);
      download(path.substring(path.lastIndexOf('/') + 1), new Blob([bytes], { type: 'application/octet-stream' }));
    } catch (error) {
      window.alert('The file could not be read back from the stick.');
    }
  }

  function plainStickName(name) {
    return /^[A-Za-z0-9_ -][A-Za-z0-9_. -]{0,63}$/.test(name);
  }

  function uploadToStick(files) {
    const skipped = [];
    Promise.all(Array.from(files).map((file) => file.arrayBuffer().then((buffer) => {
      const upper = file.name.toUpperCase();
      const folder = upper.endsWith('.RES') ? 'RESULT' : upper.endsWith('.SET') ? 'SETUP' : null;
      if (folder === null || !plainStickName(file.name)) {
        skipped.push(file.name);
        return;
      }
      module.FS.writeFile(STICK_ROOT + folder + '/' + file.name, new Uint8Array(buffer));
    }))).then(() => {
      if (skipped.length > 0) window.alert('Only result (.RES) and setup (.SET) files go onto the stick: ' + skipped.join(', '));
    });
  }

  function wireButtons() {
    const stickChooser = document.getElementById('stick-files');
    document.getElementById('stick').addEventListener('click', () => {
      stickChooser.value = '';
      stickChooser.click();
    });
    stickChooser.addEventListener('change', () => uploadToStick(stickChooser.files));
    document.getElementById('screenshot').addEventListener('click', saveScreenshot);
    document.getElementById('record').addEventListener('click', () => {
      push(EVENT.COMMAND, COMMAND.MOVIE_RECORD);
    });
    const chooser = document.getElementById('movie-file');
    document.getElementById('play').addEventListener('click', () => {
      if (module._WebMovieMode() === MOVIE.PLAYING) {
        push(EVENT.COMMAND, COMMAND.MOVIE_PLAY);
      } else {
        chooser.value = '';
        chooser.click();
      }
    });
    chooser.addEventListener('change', () => {
      if (chooser.files.length > 0) playChosenMovie(chooser.files[0]);
    });
    document.addEventListener('keydown', keyDown);
    window.addEventListener('resize', fit);
  }

  function start(loadedModule) {
    module = loadedModule;
    buildPanel();
    wireButtons();
    fit();
    setInterval(() => push(EVENT.TICK), TICK_MS);
    setInterval(() => push(EVENT.SECOND), SECOND_MS);
    document.getElementById('panel').focus();
  }

  return {
    nextEvent, takeEvent, showFrame, startDelayTimer, stopDelayTimer, startButtonRepeat,
    userLanguage, localTime, movieMessage, movieStateChanged, start, offerStickFile,
    showKey,
    // For tests and automation: the frames shown so far and when the first one came.
    stats: () => ({ framesShown, firstFrameTime }),
    press: (name) => {
      const index = buttons.findIndex((button) => button.dataset.key === name);
      if (index >= 0) push(EVENT.COMMAND, COMMAND.KEY_FIRST + index);
      return index >= 0;
    },
  };
})();

var Module = {
  onRuntimeInitialized() { VelkaroPage.start(Module); },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
