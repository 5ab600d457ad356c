// The page around the instrument: the front panel drawn on a canvas from the description
// the desktop window paints too (velkaro_panel.js, written by the build from
// host/panel_design.cpp and the key table), the display canvas, the event queue that the
// program's waits take from, and the page's buttons (screenshot, movies, scaling, key
// captions). Loaded after velkaro_panel.js and before velkaro-demo.js.
'use strict';

const VelkaroPage = (() => {
  const EVENT = { NONE: 0, TICK: 1, SECOND: 2, DELAY: 3, KEY_DOWN: 4, CHARACTER: 5,
                  BUTTON_DOWN: 6, BUTTON_REPEAT: 7, BUTTON_UP: 8, COMMAND: 9 };
  const COMMAND = { KEY_FIRST: 20, MOVIE_DELETE: 91, MOVIE_PLAY: 92, MOVIE_RECORD: 93 };
  const MOVIE = { IDLE: 0, RECORDING: 1, PLAYING: 2 };
  const TICK_MS = 50;
  const SECOND_MS = 1000;
  const SHOWN_PRESS_MS = 150;  // a tap stays visible this long
  const CAPTION_MS = 2000;     // a key in the caption fades after this long; pressed again
                               // before that, it counts up ("DOWN x7"), as on the desktop
  const CAPTION_STRIP = 30;    // the strip under the panel, in panel units
  const NARROW = 0.88;         // the longer key labels, narrowed about their centre
  const DESIGN = VELKARO_PANEL;
  const SCREEN_WIDTH = 320;
  const SCREEN_HEIGHT = 240;

  const queue = [];
  let wake = null;
  let wakeOnTick = true;      // false while the program lets its ticks wait for another event
  let delayTimer = null;
  const repeatTimers = new Map();
  const keyRepeatCounts = new Map();
  let module = null;
  let display = null;
  let displayContext = null;
  let imageData = null;
  let filled = null;          // Fill: the display enlarged by the next whole factor
  let filledContext = null;
  let filledFactor = 0;
  let scale = 1;              // CSS pixels per panel unit
  let pictureRatio = 1;       // device pixels per panel unit of the panel's picture
  let background = null;      // the panel's picture without its keys
  const pressedLook = [];     // each key as last drawn: pressed or not
  const buttons = [];
  let framesShown = 0;
  let firstFrameTime = null;
  let switchedOn = false;

  function push(type, a = 0, b = 0) {
    queue.push([type, a, b]);
    if (wake && (type !== EVENT.TICK || wakeOnTick)) {
      const resolve = wake;
      wake = null;
      resolve();
    }
  }

  // --- What the program calls -------------------------------------------------------------

  // Resolves at the next event; with ticksMayWait, ticks are queued without waking the
  // program and are taken, in order, with the next other event.
  function nextEvent(ticksMayWait) {
    wakeOnTick = !ticksMayWait;
    if (queue.some(([type]) => type !== EVENT.TICK || wakeOnTick)) return Promise.resolve();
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
    if (filledFactor > 0) {
      filledContext.drawImage(display, x, y, width, height, x * filledFactor, y * filledFactor,
                              width * filledFactor, height * filledFactor);
    }
    framesShown += 1;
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

  function showPressed(index, milliseconds) {
    const button = buttons[index];
    if (!button) return;
    button.classList.add('pressed');
    drawKey(index, true);
    clearTimeout(button.releaseTimer);
    if (milliseconds > 0) {
      button.releaseTimer = setTimeout(() => {
        button.classList.remove('pressed');
        drawKey(index, false);
      }, milliseconds);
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
    const now = performance.now();
    if (last && last.dataset.key === text && now - Number(last.dataset.shownAt) < CAPTION_MS &&
        !last.classList.contains('fading')) {
      const count = Number(last.dataset.count) + 1;
      last.dataset.count = String(count);
      last.dataset.shownAt = String(now);
      last.textContent = `${text} x${count}`;
      clearTimeout(last.fadeTimer);
      clearTimeout(last.removeTimer);
      fadeLater(last);
      return;
    }
    const item = document.createElement('span');
    item.textContent = text;
    item.dataset.key = text;
    item.dataset.count = '1';
    item.dataset.shownAt = String(now);
    strip.appendChild(item);
    while (strip.children.length > 8) strip.removeChild(strip.firstChild);
    fadeLater(item);
  }

  function fadeLater(item) {
    item.fadeTimer = setTimeout(() => item.classList.add('fading'), CAPTION_MS - 400);
    item.removeTimer = setTimeout(() => item.remove(), CAPTION_MS);
  }

  // --- The panel's picture, from the description ------------------------------------------

  const hex = (colour) => [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
  const rgb = ([r, g, b]) => `rgb(${Math.round(r)},${Math.round(g)},${Math.round(b)})`;
  // Qt's lighter and darker: the colour's value scaled (HSV), as the desktop draws it.
  function scaled(colour, factor) {
    const [r, g, b] = hex(colour);
    const value = Math.max(r, g, b);
    if (value === 0) return rgb([0, 0, 0]);
    let target = value * factor;
    let saturationScale = 1;
    if (target > 255) {
      saturationScale = Math.max(0, 1 - (target - 255) / 255);
      target = 255;
    }
    return rgb([r, g, b].map((c) => target - (value - c) * (target / value) * saturationScale));
  }
  const lighter = (colour, percent) => scaled(colour, percent / 100);
  const darker = (colour, percent) => scaled(colour, 100 / percent);

  function roundRect(context, [x, y, width, height], radius) {
    context.beginPath();
    context.moveTo(x + radius, y);
    context.arcTo(x + width, y, x + width, y + height, radius);
    context.arcTo(x + width, y + height, x, y + height, radius);
    context.arcTo(x, y + height, x, y, radius);
    context.arcTo(x, y, x + width, y, radius);
    context.closePath();
  }

  function text(context, [x, y, width, height], words, size, colour, align = 'center', spacing = 0) {
    context.font = `bold ${size}px "DejaVu Sans", Verdana, sans-serif`;
    context.fillStyle = colour;
    context.textBaseline = 'middle';
    if (spacing > 0 && 'letterSpacing' in context) context.letterSpacing = `${spacing}px`;
    context.textAlign = align;
    const at = align === 'center' ? x + width / 2 : align === 'left' ? x : x + width;
    context.fillText(words, at, y + height / 2);
    if (spacing > 0 && 'letterSpacing' in context) context.letterSpacing = '0px';
  }

  function narrowText(context, box, words, size, colour) {
    const [x, y, width, height] = box;
    context.save();
    context.translate(x + width / 2, 0);
    context.scale(NARROW, 1);
    text(context, [-width / NARROW / 2, y, width / NARROW, height], words, size, colour);
    context.restore();
  }

  function drawLogo(context, [x, y, size]) {
    const gradient = context.createLinearGradient(0, y, 0, y + size);
    gradient.addColorStop(0, DESIGN.colours.logoTop);
    gradient.addColorStop(1, DESIGN.colours.logoBottom);
    context.fillStyle = gradient;
    roundRect(context, [x, y, size, size], size * 0.2);
    context.fill();
    context.beginPath();
    DESIGN.strip.logoTrace.forEach(([fx, fy], i) => {
      if (i === 0) context.moveTo(x + fx * size, y + fy * size);
      else context.lineTo(x + fx * size, y + fy * size);
    });
    context.strokeStyle = DESIGN.colours.logoTrace;
    context.lineWidth = Math.max(1.2, size * 0.075);
    context.lineJoin = 'round';
    context.lineCap = 'round';
    context.stroke();
  }

  function drawPanelBody(context) {
    const colours = DESIGN.colours;
    const body = context.createLinearGradient(0, 0, 0, DESIGN.height);
    body.addColorStop(0, colours.panelLight);
    body.addColorStop(1, colours.panelDark);
    context.fillStyle = body;
    context.fillRect(0, 0, DESIGN.width, DESIGN.height);
    context.strokeStyle = 'rgba(255,255,255,0.59)';
    context.lineWidth = 1;
    context.beginPath();
    context.moveTo(0, 0.5);
    context.lineTo(DESIGN.width, 0.5);
    context.stroke();
    // The bezel and the dark border the display sits in.
    roundRect(context, DESIGN.bezel, DESIGN.bezel[4]);
    context.fillStyle = colours.bezel;
    context.fill();
    context.strokeStyle = colours.bezelEdge;
    context.stroke();
    context.fillStyle = colours.displaySurround;
    context.fillRect(DESIGN.lcd[0] - 3, DESIGN.lcd[1] - 3, SCREEN_WIDTH + 6, SCREEN_HEIGHT + 6);
    for (const field of [DESIGN.keypad, DESIGN.powerField]) {
      roundRect(context, field, field[4]);
      context.fillStyle = colours.keypadField;
      context.fill();
      context.strokeStyle = colours.keypadEdge;
      context.stroke();
    }
    const power = DESIGN.powerCaption;
    text(context, power.rect, power.text, power.size, colours.printedText);
    for (const light of DESIGN.lights) {
      const glow = context.createRadialGradient(light.x - 1.5, light.y - 1.5, 0, light.x - 1.5, light.y - 1.5, 6);
      glow.addColorStop(0, lighter(colours.indicatorGreen, 150));
      glow.addColorStop(1, darker(colours.indicatorGreen, 120));
      context.beginPath();
      context.arc(light.x, light.y, DESIGN.lightRadius, 0, 2 * Math.PI);
      context.fillStyle = glow;
      context.fill();
      context.strokeStyle = colours.indicatorEdge;
      context.stroke();
      text(context, [light.x - 30, light.y + 8, 60, 12], light.label, DESIGN.lightLabelSize, colours.printedText);
    }
    const strip = DESIGN.strip;
    context.fillStyle = colours.strip;
    context.fillRect(0, strip.top, DESIGN.width, DESIGN.height - strip.top);
    context.strokeStyle = colours.stripEdge;
    context.beginPath();
    context.moveTo(0, strip.top + 0.5);
    context.lineTo(DESIGN.width, strip.top + 0.5);
    context.stroke();
    drawLogo(context, strip.logo.slice(0, 3));
    text(context, strip.name.rect, strip.name.text, strip.name.size, '#ffffff', 'left', strip.name.spacing);
    text(context, strip.title.rect, strip.title.text, strip.title.size, colours.stripText, 'right');
    text(context, strip.subtitle.rect, strip.subtitle.text, strip.subtitle.size, darker(colours.stripText, 125), 'right');
  }

  function drawSymbol(context, key, centre, ink, pressed) {
    const [cx, cy] = centre;
    context.lineCap = 'round';
    if (key.symbol === 1) {  // power
      context.strokeStyle = pressed ? DESIGN.colours.powerLetteringPressed : DESIGN.colours.powerLettering;
      context.lineWidth = 2.6;
      context.beginPath();
      context.arc(cx, cy + 1, 8, -120 * Math.PI / 180, -420 * Math.PI / 180, true);
      context.stroke();
      context.beginPath();
      context.moveTo(cx, cy - 10);
      context.lineTo(cx, cy - 1);
      context.stroke();
    } else if (key.symbol === 2) {  // the backlight's sun
      context.fillStyle = ink;
      context.beginPath();
      context.arc(cx, cy, 4, 0, 2 * Math.PI);
      context.fill();
      context.strokeStyle = ink;
      context.lineWidth = 1.8;
      for (let ray = 0; ray < 8; ++ray) {
        const angle = ray * Math.PI / 4;
        context.beginPath();
        context.moveTo(cx + 6.5 * Math.sin(angle), cy - 6.5 * Math.cos(angle));
        context.lineTo(cx + 10 * Math.sin(angle), cy - 10 * Math.cos(angle));
        context.stroke();
      }
    } else if (key.symbol === 3) {  // an arrow, turned into place
      context.save();
      context.translate(cx, cy);
      context.rotate(key.arrowDegrees * Math.PI / 180);
      context.beginPath();
      [[0, -9], [8, 1], [3, 1], [3, 8], [-3, 8], [-3, 1], [-8, 1]].forEach(([x, y], i) => {
        if (i === 0) context.moveTo(x, y); else context.lineTo(x, y);
      });
      context.closePath();
      context.fillStyle = ink;
      context.fill();
      context.restore();
    } else if (key.symbol === 4) {  // the bar under MARKER
      context.fillStyle = ink;
      context.fillRect(cx - 6, centre[2] + 24, 12, 3);
    }
  }

  // A key in its 36 x 36 square at its place, as the desktop draws it.
  function drawKeyFace(context, key, pressed) {
    context.save();
    context.translate(key.x, key.y);
    const outline = pressed ? [1.5, 2, 33, 33] : [1, 1, 33, 33];
    if (!pressed) {
      context.fillStyle = 'rgba(0,0,0,0.27)';
      roundRect(context, [2, 3, 33, 33], 5);
      context.fill();
    }
    const face = context.createLinearGradient(0, outline[1], 0, outline[1] + 33);
    face.addColorStop(0, pressed ? darker(key.colour, 108) : lighter(key.colour, 118));
    face.addColorStop(1, pressed ? darker(key.colour, 125) : darker(key.colour, 108));
    roundRect(context, outline, 5);
    context.fillStyle = face;
    context.fill();
    if (key.yellowUpperHalf) {
      context.save();
      context.clip();
      const yellow = DESIGN.colours.keyYellow;
      const upper = context.createLinearGradient(0, outline[1], 0, outline[1] + 33);
      upper.addColorStop(0, pressed ? darker(yellow, 108) : lighter(yellow, 115));
      upper.addColorStop(1, pressed ? darker(yellow, 125) : darker(yellow, 105));
      context.fillStyle = upper;
      context.fillRect(outline[0], outline[1], 33, 33 / 2);
      context.restore();
      roundRect(context, outline, 5);
    }
    context.strokeStyle = DESIGN.colours.keyEdge;
    context.lineWidth = 1;
    context.stroke();
    const ink = pressed ? DESIGN.colours.letteringPressed : DESIGN.colours.lettering;
    const shift = pressed ? 1 : 0;
    const top = 1 + shift;
    const left = 1 + shift * 0.5;
    drawSymbol(context, key, [left + 16.5, top + 16.5, top], ink, pressed);
    for (const line of key.lines) {
      if (!line || !line.text) continue;
      const box = [left, top + line.top, 33, 33 - line.top - line.bottom];
      if (line.narrow) narrowText(context, box, line.text, line.size, ink);
      else text(context, box, line.text, line.size, ink);
    }
    context.restore();
  }

  function panelPicture() {
    return document.getElementById('panel-picture');
  }

  function drawKey(index, pressed) {
    const canvas = panelPicture();
    if (!background || pressedLook[index] === pressed) return;
    pressedLook[index] = pressed;
    const key = DESIGN.keys[index];
    const context = canvas.getContext('2d');
    const ratio = pictureRatio;
    const [x, y, size] = [Math.floor(key.x * ratio), Math.floor(key.y * ratio), Math.ceil((DESIGN.keySize + 1) * ratio)];
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(background, x, y, size, size, x, y, size, size);
    context.save();
    context.beginPath();
    context.rect(x, y, size, size);
    context.clip();
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    drawKeyFace(context, key, pressed);
    context.restore();
  }

  // The panel's picture at the present scale, in device pixels: the body (kept, to draw a
  // key again over it), then the keys.
  function drawPanel() {
    const ratio = scale * (window.devicePixelRatio || 1);
    const canvas = panelPicture();
    const width = Math.round(DESIGN.width * ratio);
    const height = Math.round(DESIGN.height * ratio);
    if (background && canvas.width === width && canvas.height === height && ratio === pictureRatio) return;
    pictureRatio = ratio;
    canvas.width = width;
    canvas.height = height;
    background = document.createElement('canvas');
    background.width = width;
    background.height = height;
    const body = background.getContext('2d');
    body.setTransform(ratio, 0, 0, ratio, 0, 0);
    drawPanelBody(body);
    const context = canvas.getContext('2d');
    context.drawImage(background, 0, 0);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    DESIGN.keys.forEach((key, index) => {
      const pressed = !!(buttons[index] && buttons[index].classList.contains('pressed'));
      pressedLook[index] = pressed;
      drawKeyFace(context, key, pressed);
    });
  }

  function buildPanel() {
    const panel = document.getElementById('panel');
    display = document.getElementById('display');
    displayContext = display.getContext('2d');
    imageData = displayContext.createImageData(SCREEN_WIDTH, SCREEN_HEIGHT);
    filled = document.getElementById('display-fill');
    filledContext = filled.getContext('2d');
    DESIGN.keys.forEach((key, index) => {
      const button = document.createElement('button');
      button.className = 'key';
      button.dataset.key = key.name;
      button.title = key.label;
      button.setAttribute('aria-label', key.label);
      const down = (event) => {
        event.preventDefault();
        if (button.dataset.held || !module) return;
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
    });
  }

  function fillChosen() { return document.getElementById('scaling').value === 'fill'; }

  // Whole pixels: the panel at the largest scale that fits the window and shows the display
  // by a whole factor of device pixels, so the display's pixels stay hard and it fills its
  // bezel; only a window too small for one device pixel a pixel shrinks it further. Fill:
  // the largest scale that fits, the display enlarged by the next whole factor and smoothly
  // down from there.
  function fit() {
    const panel = document.getElementById('panel');
    const ratio = window.devicePixelRatio || 1;
    const room = document.getElementById('stage');
    const captions = document.getElementById('show-keys').checked ? CAPTION_STRIP : 0;
    const fitScale = Math.max(0.1, Math.min(room.clientWidth / DESIGN.width,
                                            room.clientHeight / (DESIGN.height + captions)));
    const factor = Math.floor(fitScale * ratio + 1e-6);
    const fill = fillChosen();
    scale = fill || factor < 1 ? fitScale : factor / ratio;
    const width = DESIGN.width * scale;
    const height = DESIGN.height * scale;
    const left = Math.max(0, Math.floor((room.clientWidth - width) / 2));
    const top = Math.max(0, Math.floor((room.clientHeight - height - captions * scale) / 2));
    Object.assign(panel.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    const picture = panelPicture();
    picture.style.width = `${width}px`;
    picture.style.height = `${height}px`;
    for (const view of [display, filled]) {
      Object.assign(view.style, { left: `${DESIGN.lcd[0] * scale}px`, top: `${DESIGN.lcd[1] * scale}px`,
                                  width: `${SCREEN_WIDTH * scale}px`, height: `${SCREEN_HEIGHT * scale}px` });
    }
    const shownFactor = SCREEN_WIDTH * scale * ratio / SCREEN_WIDTH;
    filledFactor = fill && Math.abs(shownFactor - Math.round(shownFactor)) > 1e-3 ? Math.ceil(shownFactor) : 0;
    filled.hidden = filledFactor === 0;
    display.style.visibility = filledFactor === 0 ? 'visible' : 'hidden';
    if (filledFactor > 0) {
      filled.width = SCREEN_WIDTH * filledFactor;
      filled.height = SCREEN_HEIGHT * filledFactor;
      filledContext.imageSmoothingEnabled = false;
      filledContext.drawImage(display, 0, 0, filled.width, filled.height);
    }
    buttons.forEach((button, index) => {
      const key = DESIGN.keys[index];
      Object.assign(button.style, { left: `${key.x * scale}px`, top: `${key.y * scale}px`,
                                    width: `${DESIGN.keySize * scale}px`, height: `${DESIGN.keySize * scale}px` });
    });
    Object.assign(document.getElementById('badge').style, { left: `${10 * scale}px`, top: `${132 * scale}px`,
                                                             fontSize: `${11 * scale}px` });
    const strip = document.getElementById('caption');
    Object.assign(strip.style, { width: `${width}px`, left: `${left}px`, top: `${top + height}px`,
                                 height: `${CAPTION_STRIP * scale}px`, fontSize: `${15 * scale}px` });
    drawPanel();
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
  }

  // Opened from a file, the browser refuses to load the program: say so, and how to serve it.
  function sayWhenOpenedFromAFile() {
    if (window.location.protocol !== 'file:') return;
    const notice = document.getElementById('notice');
    notice.innerHTML = '<b>This page needs a web server.</b> Browsers do not load its program ' +
        '(velkaro-demo.wasm) from a file. Serve the folder, for example with ' +
        '<code>python3 -m http.server -d build-web/site</code>, and open ' +
        '<code>http://localhost:8000/velkaro-demo.html</code>.';
    notice.hidden = false;
    document.getElementById('hint').textContent = '';
  }

  // The panel is drawn before the program has loaded: the instrument starts switched off,
  // its display black.
  function prepare() {
    buildPanel();
    sayWhenOpenedFromAFile();
    fit();
    window.addEventListener('resize', fit);
    document.getElementById('scaling').addEventListener('change', fit);
    document.getElementById('show-keys').addEventListener('change', fit);
    requestAnimationFrame(() => { if (firstFrameTime === null) firstFrameTime = performance.now(); });
  }

  // The cables of every host: the recorded one, then the built-in scenarios; the choice is
  // kept in the browser for the next visit.
  function fillCableList() {
    const select = document.getElementById('cable');
    for (let i = 0; i < module._WebCableCount(); ++i) {
      const option = document.createElement('option');
      option.value = module.UTF8ToString(module._WebCableName(i));
      option.textContent = module.UTF8ToString(module._WebCableLabel(i));
      select.appendChild(option);
    }
    let kept = null;
    try { kept = window.localStorage.getItem('velkaro.cable'); } catch (e) { kept = null; }
    const index = Array.from(select.options).findIndex((option) => option.value === kept);
    if (index > 0 && module._WebChooseCable(index) === 1) select.selectedIndex = index;
    select.addEventListener('change', () => {
      if (module._WebChooseCable(select.selectedIndex) !== 1) return;
      try { window.localStorage.setItem('velkaro.cable', select.value); } catch (e) { /* not kept */ }
    });
  }

  function start(loadedModule) {
    module = loadedModule;
    wireButtons();
    fillCableList();
    setInterval(() => push(EVENT.TICK), TICK_MS);
    setInterval(() => push(EVENT.SECOND), SECOND_MS);
    document.getElementById('panel').focus();
  }

  // The script sits at the end of the page's body, after the panel's elements: the panel is
  // drawn at once, before the program's script is even read.
  prepare();

  return {
    nextEvent, takeEvent, showFrame, startDelayTimer, stopDelayTimer, startButtonRepeat,
    userLanguage, localTime, movieMessage, movieStateChanged, start, offerStickFile,
    showKey,
    // For tests and automation: the program's frames shown so far, when the page's first
    // frame (the panel, the display still off) came, and the scale it is drawn at.
    stats: () => ({ framesShown, firstFrameTime, scale, ratio: window.devicePixelRatio || 1,
                    filledFactor }),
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
