"""Drives the editor's pages in headless Chromium against a real `vorpal serve` on a copy of
the bundled example. VORPAL names the program; VORPAL_SCREENSHOTS=DIR also saves a picture of
each tab there."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import Select, WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, '..', '..', '..', '..', 'examples', 'demo')
VORPAL = os.environ.get('VORPAL', '')
TABS = ['pins', 'timing', 'constraints', 'design', 'problems', 'changes']


def make_driver():
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for arg in ('--headless=new', '--no-sandbox', '--disable-gpu', '--window-size=1280,800',
                '--disable-dev-shm-usage'):
        options.add_argument(arg)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    # The viewport itself is 1280x800, so that screenshots have that size.
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                           {'width': 1280, 'height': 800, 'deviceScaleFactor': 1, 'mobile': False})
    return driver


class EditorPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.access(VORPAL, os.X_OK):
            raise RuntimeError('VORPAL must name the vorpal program, not "%s"' % VORPAL)
        cls.driver = make_driver()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='vorpal-pages-')
        for name in ('demo.json', 'demo.ucf'):
            shutil.copy(os.path.join(EXAMPLE, name), self.dir)
        self.ucf = os.path.join(self.dir, 'demo.ucf')
        with open(self.ucf, 'rb') as f:
            self.original = f.read()
        self.server = subprocess.Popen(
            [VORPAL, 'serve', 'demo.json', 'demo.ucf', '--no-browser', '--port', '0'],
            cwd=self.dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        match = re.match(r'http://127\.0\.0\.1:\d+/\?token=[0-9a-f]{32}$', line.strip())
        self.assertTrue(match, 'vorpal serve printed %r' % line)
        self.driver.get(match.group(0))
        self.wait_for(lambda d: d.find_element(By.ID, 'panel-pins').get_attribute('data-state') == 'ready')

    def tearDown(self):
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(10)
            except subprocess.TimeoutExpired:
                self.server.kill()
        self.server.stdout.close()
        self.server.stderr.close()
        shutil.rmtree(self.dir)

    # ---- helpers ----
    def wait_for(self, condition, timeout=10):
        return WebDriverWait(self.driver, timeout).until(condition)

    def css(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def tab(self, name):
        self.css('[data-testid="tab-%s"]' % name).click()
        panel = 'panel-' + name
        self.wait_for(lambda d: d.find_element(By.ID, panel).is_displayed()
                      and d.find_element(By.ID, panel).get_attribute('data-state') == 'ready')

    def set_cell(self, pin, field, value):
        cell = self.css('tr[data-pin="%s"] input[data-field="%s"]' % (pin, field))
        cell.send_keys(Keys.CONTROL, 'a')
        cell.send_keys(value, Keys.ENTER)

    def modified_shown(self):
        return self.css('[data-testid="modified"]').is_displayed()

    def diff_text(self):
        self.tab('changes')
        return self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, '[data-testid="diff"]')
                             or d.find_elements(By.CSS_SELECTOR, '[data-testid="changes-empty"]'))[0].text

    def save(self):
        self.tab('changes')
        self.css('[data-testid="save"]').click()
        self.wait_for(lambda d: d.find_element(By.ID, 'changes-message').text
                      or d.find_element(By.ID, 'changes-error').text)

    def file(self):
        with open(self.ucf, 'rb') as f:
            return f.read()

    def expected_after(self, line):
        """The file as the command line writes it after the same editing line."""
        other = tempfile.mkdtemp(prefix='vorpal-expected-')
        try:
            for name in ('demo.json', 'demo.ucf'):
                shutil.copy(os.path.join(EXAMPLE, name), other)
            subprocess.run([VORPAL, 'edit', 'demo.json', 'demo.ucf', '-e', line], cwd=other,
                           check=True, capture_output=True)
            with open(os.path.join(other, 'demo.ucf'), 'rb') as f:
                return f.read()
        finally:
            shutil.rmtree(other)

    def fill_period(self, value):
        form = self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '[data-testid="form-period"]'))
        for key, text in (('group', 'clk_grp'), ('name', 'TS_clk'), ('value', value)):
            form.find_element(By.CSS_SELECTOR, '[data-key="%s"]' % key).send_keys(text)
        form.find_element(By.CSS_SELECTOR, 'button[type="submit"]').click()

    def disable_the_one(self, kind, target=''):
        """Disables the only constraint of the kind on the target, through the constraints tab."""
        self.tab('constraints')
        if target:
            self.css('[data-testid="filter-target"]').send_keys(target)
        Select(self.css('[data-testid="filter-kind"]')).select_by_value(kind)
        self.wait_for(lambda d: len(d.find_elements(By.CSS_SELECTOR, '#constraints-body tr')) == 1)
        self.css('#constraints-body button[data-action="disable"]').click()
        self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, '#constraints-body tr.disabled'))

    # ---- tests ----
    def test_loc_change_shows_in_changes_and_saves(self):
        self.assertFalse(self.modified_shown())
        self.set_cell('clk', 'LOC', 'P82')
        self.wait_for(lambda d: self.modified_shown())
        diff = self.diff_text()
        self.assertIn('-NET "clk" LOC = "P80" | IOSTANDARD = LVCMOS33;', diff)
        self.assertIn('+NET "clk" LOC = "P82" | IOSTANDARD = LVCMOS33;', diff)
        self.assertEqual(self.file(), self.original, 'nothing is written before Save')
        self.save()
        self.assertEqual(self.file(), self.original.replace(b'"P80"', b'"P82"', 1))
        self.wait_for(lambda d: not self.modified_shown())
        self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, '[data-testid="changes-empty"]'))

    def test_period_added_through_its_form(self):
        self.tab('timing')
        form = self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '[data-testid="form-period"]'))
        required = [e.get_attribute('data-key') for e in form.find_elements(By.CSS_SELECTOR, '[required]')]
        self.assertEqual(sorted(required), ['group', 'name', 'value'])
        Select(form.find_element(By.CSS_SELECTOR, '[data-key="unit"]')).select_by_value('ns')
        self.fill_period('8')
        self.wait_for(lambda d: '8 ns' in d.find_element(By.CSS_SELECTOR, '[data-testid="timing-PERIOD"]').text)
        self.save()
        self.assertEqual(self.file(), self.expected_after('period group=clk_grp name=TS_clk value=8 unit=ns'))

    def test_disable_constraint(self):
        self.disable_the_one('TIG')
        self.assertIn('NET "rst" TIG;', self.diff_text())
        self.save()
        self.assertEqual(self.file(), self.expected_after('disable text=\'NET "rst" TIG;\''))

    def test_bad_values_show_their_message_and_write_nothing(self):
        cases = [('pins', lambda: self.set_cell('clk', 'LOC', 'P81'),
                  'tr[data-pin="clk"] [data-testid="cell-error"]'),
                 ('timing', lambda: self.fill_period('eight'),
                  '[data-testid="form-period"] [data-testid="form-error"]')]
        for tab, act, message in cases:
            with self.subTest(message):
                self.tab(tab)
                act()
                text = self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, message).text)
                self.assertTrue(text)
        self.assertIn('rst', self.css('tr[data-pin="clk"] [data-testid="cell-error"]').get_attribute('textContent'))
        self.diff_text()
        self.assertTrue(self.driver.find_elements(By.CSS_SELECTOR, '[data-testid="changes-empty"]'))
        self.assertFalse(self.modified_shown())
        self.assertEqual(self.file(), self.original)

    def test_problem_click_shows_its_statement_and_tour(self):
        shots = os.environ.get('VORPAL_SCREENSHOTS')
        # Without the group's definition the PERIOD names a group nothing defines.
        self.disable_the_one('TNM', 'clk')
        self.tab('problems')
        row = self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '#problems-body tr.clickable'))
        place = row.find_element(By.CSS_SELECTOR, 'a.place-link').text
        row.click()
        marked = self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '[data-testid="highlighted"]'))
        self.assertTrue(place.startswith('demo.ucf:%s' % marked.get_attribute('data-line')), place)
        self.assertEqual(Select(self.css('[data-testid="filter-file"]')).first_selected_option.text, 'demo.ucf')
        if shots:
            for name in TABS:
                self.tab(name)
                if name == 'design':
                    Select(self.css('[data-testid="match-kind"]')).select_by_value('inst')
                    self.css('[data-testid="match-pattern"]').send_keys('u_core/*')
                    self.wait_for(lambda d: re.search(r'reaches \d', d.find_element(By.ID, 'match-summary').text))
                self.driver.save_screenshot(os.path.join(shots, 'editor-%s.png' % name))
        # Quit with the edit unsaved asks first; once confirmed the server stops, writing nothing.
        self.css('[data-testid="quit"]').click()
        alert = self.wait_for(expected_conditions.alert_is_present())
        self.assertIn('demo.ucf', alert.text)
        alert.accept()
        self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, '[data-testid="stopped"]'))
        self.assertEqual(self.server.wait(10), 0)
        self.assertEqual(self.file(), self.original)


if __name__ == '__main__':
    unittest.main()
